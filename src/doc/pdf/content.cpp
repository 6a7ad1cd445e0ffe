/*
 * Interprets the content streams of a PDF and records what they show: glyphs with their text and
 * place, pictures, rules, and the codes, shows and marks of each stream. read_content goes through
 * the pages, and read_stream runs an Interpreter over one stream; forms, patterns, soft masks and
 * annotations lead through read_form back into read_stream. Reading carries the result, the caches
 * and the limits. A stream is stored once, however often it is drawn, while each drawing adds its
 * glyphs to the current page. Files that exceed a limit are refused.
 */
#include "doc/pdf/content.h"

#include <cmath>
#include <map>
#include <span>

#include "doc/pdf/glyph_text.h"
#include "doc/pdf/operations.h"
#include "doc/pdf/ruling.h"

namespace velmora::pdf {
namespace {

constexpr std::size_t MAX_NESTING = 32;
constexpr std::size_t MAX_SAVES = 4096;
constexpr std::size_t MAX_PAGE_GLYPHS = 60'000;
// Counts the codes shown in the whole document, repeated drawings included, whether or not a code
// yields a glyph.
constexpr std::size_t MAX_GLYPHS = 2'000'000;
constexpr std::size_t MAX_PAGE_PICTURES = 100'000;
// Each drawing of a stream counts, and as no less than DRAWING_BYTES.
constexpr std::size_t MAX_INTERPRETED_BYTES = std::size_t{256} << 20;
// Makes tiny streams count as well: at 256 bytes each, 1,048,576 drawings use up the limit.
constexpr std::size_t DRAWING_BYTES = 256;
constexpr float MAX_COORDINATE = 1e7F;

struct GraphicsState {
  // Leads from the space of the current stream to the page; `cm` changes it.
  fz_matrix to_page;
  TextState text;
  // Set while the fill opacity is zero.
  bool transparent = false;
};

// A font as MuPDF draws it. Where MuPDF cannot load a font, it draws each byte in a fallback of its own; the
// file's encoding and ToUnicode map still tell which codes are shown and what they mean.
struct Font {
  // Supplies the widths and metrics, as these decide where the pen goes.
  Owned<pdf_font_desc> drawn;
  Owned<pdf_font_desc> mapped;  // for such a font only, and null when it has no map that can be read
  bool is_fallback = false;

  // Throws InputError for a font of which nothing tells what its glyphs mean.
  const pdf_font_desc& codes() const {
    if (is_fallback && !mapped) refuse_unreadable_font();
    return mapped ? *mapped : *drawn;
  }
};

// Builds a font that holds only an encoding and a ToUnicode map, enough to split a string into
// codes and tell their meaning. Returns null when there is no such map, or when the encoding or
// the map cannot be read.
Owned<pdf_font_desc> map_codes(const Document& document, pdf_obj* font) {
  pdf_obj* const to_unicode = document.member(font, "ToUnicode");
  if (!document.call(pdf_is_stream, to_unicode)) return {};
  pdf_obj* const encoding = document.member(font, "Encoding");
  // A simple font has one byte for each code, which the identity map passes through. A Type0 font
  // names a predefined map or embeds its own.
  Owned<pdf_cmap> cmap =
      document.name(font, "Subtype") != "Type0" ? document.make(pdf_drop_cmap, pdf_new_identity_cmap, 0, 1)
      : document.call(pdf_is_name, encoding)
          ? document.try_make(pdf_drop_cmap, pdf_load_system_cmap, document.call(pdf_to_name, encoding))
          : document.try_make(pdf_drop_cmap, pdf_load_embedded_cmap, document.get(), encoding);
  if (!cmap) return {};
  auto mapped = document.make(pdf_drop_font, pdf_new_font_desc);
  // The font takes over the map and drops it along with itself.
  mapped->encoding = cmap.release();
  const bool is_read =
      document.try_call(pdf_load_to_unicode, document.get(), mapped.get(), nullptr, nullptr, to_unicode);
  return is_read ? std::move(mapped) : nullptr;
}

// What the streams of one document share while they are read.
struct Reading {
  const Document& document;
  Content content;
  // Keyed by the resolved object, so that a form reached through different references gets one
  // number. The numbers index content.streams.
  std::map<pdf_obj*, int> stream_numbers;
  // The streams being drawn, innermost last. read_stream uses them to stop a form that draws
  // itself and to limit the nesting.
  std::vector<int> open_streams;
  // Object numbers of the patterns already read on the current page.
  std::set<int> page_patterns;
  std::map<pdf_obj*, Font> page_fonts;
  std::size_t interpreted_bytes = 0;
  std::size_t glyph_count = 0;

  // The page being read, so read_content must add it before any stream is read.
  Page& page() { return content.pages.back(); }

  const Font& font(pdf_obj* object, pdf_obj* resources) {
    // The first use creates an empty entry, and a filled `drawn` marks it as done. The reference
    // stays valid when more fonts are added, as map entries do not move.
    Font& font = page_fonts[object];
    if (font.drawn) return font;
    if (document.call(pdf_is_dict, object)) {
      font.drawn = document.try_make(pdf_drop_font, pdf_load_font, document.get(), resources, object);
      font.is_fallback = !font.drawn;
      if (font.is_fallback) font.mapped = map_codes(document, object);
    }
    // Serves a font that failed to load and also an object that is no dictionary. The latter keeps
    // is_fallback false, so codes() does not refuse it but reads it by the fallback's own
    // encoding.
    if (!font.drawn) font.drawn = document.make(pdf_drop_font, pdf_load_hail_mary_font, document.get());
    return font;
  }
};

// At size 1. A Type 3 font may draw at any scale, which then only its widths tell.
float em_size(const Document& document, const pdf_font_desc& font) {
  // Widths are in thousandths. A widest glyph of 12000 gives an em of 12, and one of 600 gives
  // 0.6, which is ordinary and counts as 1. Other font types, and fonts without widths, are taken
  // at 1.
  if (!fz_font_t3_procs(document.context(), font.font) || font.hmtx_len == 0) return 1;
  const float widest = std::ranges::max(std::span(font.hmtx, font.hmtx_len), {}, &pdf_hmtx::w).w / 1000.0F;
  return widest > 2 || (widest > 0 && widest < 0.2F) ? widest : 1;
}

// Declared ahead, because Interpreter calls read_form, which comes back to Interpreter through
// read_stream.
void read_form(Reading& reading, pdf_obj* form, pdf_obj* outer_resources, GraphicsState state);

// One drawing of one stream.
class Interpreter {
public:
  Interpreter(Reading& reading, pdf_obj* resources, const GraphicsState& state, int number)
      : reading_(reading),
        document_(reading.document),
        resources_(resources),
        state_(state),
        number_(number) {}

  Stream run(std::string bytes) {
    // Pattern matrices start from the space in which the stream began, not from what `cm` has made
    // of it since, so it is kept before the loop.
    const fz_matrix pattern_space = state_.to_page;
    // The reader works on these bytes, so they must stay in place and unchanged until the loop
    // ends.
    stream_.bytes = std::move(bytes);
    OperationReader reader(document_, stream_.bytes, resources_);
    RuleFinder rules(reading_.page().rules);
    for (Operation operation; reader.next(operation);) {
      // Counted before the handlers, since one of them may claim the operation.
      reading_.page().curves += operation.keyword == "c";
      // Each handler returns true for an operation of its own, and the later ones are then
      // skipped. What none of them claims goes to draw.
      if (rules.follow(operation, state_.to_page) || set_text_state(operation) || move_line(operation) ||
          show(operation) || mark(operation)) {
        continue;
      }
      draw(operation, pattern_space);
    }
    // Each `q` that found no `Q` has left a state here.
    stream_.unclosed_saves = static_cast<int>(saved_.size());
    return std::move(stream_);
  }

private:
  struct OpenMark {
    // The place in stream_.marks; empty for a mark without texts, which is tracked only to pair it
    // with its EMC.
    std::optional<std::size_t> index;
    Text actual_text;
    // Glyphs of the page from this index on were drawn inside the mark.
    std::size_t first_glyph = 0;
  };

  // Looks up the name in the operation under one kind of resource, as F1 under Font.
  pdf_obj* resource(const char* kind, const Operation& operation) const {
    return document_.member(document_.member(resources_, kind), operation.name.c_str());
  }

  void select_font(pdf_obj* font, float size) {
    state_.text.font = font;
    state_.text.size = size;
    // Looked up at once, because the writing direction decides how each later string and shift
    // moves the pen.
    state_.text.vertical = reading_.font(font, resources_).drawn->wmode != 0;
  }

  bool set_text_state(const Operation& operation) {
    const std::string_view keyword = operation.keyword;
    TextState& text = state_.text;
    // `Tz` is a percentage, so 50 becomes a scale of 0.5. `Tr` is held to the modes 0 to 7 that
    // PDF defines.
    const float value = operation.number(0);
    if (keyword == "Tf")
      select_font(resource("Font", operation), value);
    else if (keyword == "Tc")
      text.char_space = value;
    else if (keyword == "Tw")
      text.word_space = value;
    else if (keyword == "Tz")
      text.scale = value / 100;
    else if (keyword == "TL")
      text.leading = value;
    else if (keyword == "Ts")
      text.rise = value;
    else if (keyword == "Tr")
      text.render = static_cast<int>(std::clamp(value, 0.0F, 7.0F));
    else
      return false;
    return true;
  }

  // The text position is kept in two parts: the matrix of the line's start and the distance the
  // pen has moved along it. Each operator that places a line has to reset the pen, or the next
  // glyph would start at the old offset.
  void start_line(const fz_matrix& line) {
    line_ = line;
    pen_ = 0;
  }

  // A leading of 12 puts the next line at y = -12 in the space of the current one.
  void next_line() { start_line(fz_pre_translate(line_, 0, -state_.text.leading)); }

  bool move_line(const Operation& operation) {
    const std::string_view keyword = operation.keyword;
    // `0 -14 TD` sets the leading to 14 and then moves down by 14, just as `Td` would.
    if (keyword == "TD") state_.text.leading = -operation.number(1);
    if (keyword == "BT")
      start_line(fz_identity);
    else if (keyword == "Tm")
      start_line(operation.matrix());
    else if (keyword == "T*")
      next_line();
    else if (keyword == "Td" || keyword == "TD")
      start_line(fz_pre_translate(line_, operation.number(0), operation.number(1)));
    else
      return false;
    return true;
  }

  bool show(const Operation& operation) {
    const std::string_view keyword = operation.keyword;
    TextState& text = state_.text;
    // Spells out, as separate operators, what the two quote operators do besides showing their
    // string.
    std::string preamble;
    if (keyword == "\"") {
      // Both spacings stay in force for later strings too, as PDF demands. Values of 2 and 1 give
      // a preamble of the form "2 Tw 1 Tc T* ".
      text.word_space = operation.number(0);
      text.char_space = operation.number(1);
      preamble = number_text(text.word_space) + " Tw " + number_text(text.char_space) + " Tc ";
    }
    if (keyword == "\"" || keyword == "'") {
      next_line();
      preamble += "T* ";
    } else if (keyword != "Tj" && keyword != "TJ") {
      return false;
    }
    // Records the state, line and pen as they are before the first code, but after the effects of
    // a quote operator. The end of the code range and the final pen follow once the strings are
    // read.
    Show show{operation.source, {std::ssize(stream_.codes), 0}, preamble, text, line_, pen_};
    for (const auto& item : operation.shown) {
      if (const float* shift = std::get_if<float>(&item)) {
        // A shift is in thousandths of the font size and counts backwards: -200 at size 10 moves
        // the pen on by 2. Horizontal scaling does not apply to vertical writing.
        pen_ -= *shift / 1000 * text.size * (text.vertical ? 1 : text.scale);
      } else {
        show_string(std::get<std::string>(item));
      }
    }
    show.codes.end = std::ssize(stream_.codes);
    show.pen_after = pen_;
    // An array holding only shifts moves the pen but leaves no show.
    if (!show.codes.empty()) stream_.shows.push_back(std::move(show));
    return true;
  }

  // Splits a string into codes, adds their glyphs and moves the pen. `codes` tells the meaning and
  // `drawn` the widths; they are two fonts only where a fallback stands in and the file's own map
  // was read. Each code is recorded with the pen before and after it, even when it has no glyph.
  void show_string(std::string bytes) {
    const TextState& text = state_.text;
    const Font& font = reading_.font(text.font, resources_);
    const pdf_font_desc& codes = font.codes();
    pdf_font_desc& drawn = *font.drawn;
    const auto width = [&](int cid) { return pdf_lookup_hmtx(document_.context(), &drawn, cid).w / 1000.0F; };
    auto* const data = reinterpret_cast<unsigned char*>(bytes.data());
    for (std::size_t at = 0; at < bytes.size();) {
      unsigned code = 0;
      // The encoding decides how many bytes form a code, so a string may hold codes of different
      // lengths.
      const int size = pdf_decode_cmap(codes.encoding, data + at, data + bytes.size(), &code);
      const int cid = pdf_lookup_cmap(codes.encoding, code);
      const float pen_before = pen_;
      float step = 0;
      if (!font.mapped) {
        if (cid >= 0) step = add_glyph(glyph_text(drawn, cid), width(cid), drawn, cid) + text.char_space;
        // Word spacing belongs to the single byte 32 alone. A space written as a two-byte code
        // does not get it.
        if (code == ' ' && size == 1) step += text.word_space;
      } else {
        // The fallback has a code for each byte, and the pen goes on as it draws them.
        float drawn_width = 0;
        // A two-byte code 00 41 moves the pen by the widths of byte 0 and byte 65 and by twice the
        // character spacing, yet it becomes one glyph below.
        for (const unsigned char byte : std::span(data + at, size)) {
          drawn_width += width(byte);
          step += text.char_space + (byte == ' ' ? text.word_space : 0);
        }
        step +=
            cid >= 0 ? add_glyph(glyph_text(codes, cid), drawn_width, drawn, cid) : drawn_width * text.size;
      }
      pen_ += step * (text.vertical ? 1 : text.scale);
      // Must follow add_glyph, which takes the current number of codes as the index of this one.
      stream_.codes.push_back({bytes.substr(at, size), pen_before, pen_});
      at += size;
      if (++reading_.glyph_count > MAX_GLYPHS) refuse_as_too_complex();
    }
  }

  // `width` is the advance in horizontal writing at size 1; a fallback writes only so. Returns the advance in
  // text space.
  float add_glyph(Text meaning, float width, pdf_font_desc& font, int cid) {
    const TextState& text = state_.text;
    // Holds the line's start but not the pen, which goes in as a coordinate below.
    const fz_matrix to_page = fz_concat(line_, state_.to_page);
    const auto at = [&](float x, float y) { return fz_transform_point_xy(x, y + text.rise, to_page); };
    // Transformed as vectors, without the translation: one em to the right and one em down, as
    // they lie on the page after any rotation or skew.
    const fz_point across = fz_transform_vector({text.size * text.scale, 0}, to_page);
    const fz_point down = fz_transform_vector({0, -text.size}, to_page);
    const fz_point along = text.vertical ? down : across;

    // Ties the glyph to its stream and to the code that show_string is about to append.
    Glyph glyph{std::move(meaning), {number_, static_cast<int>(stream_.codes.size())}};
    glyph.origin = glyph.start = at(pen_, 0);
    if (text.vertical) {
      // In vertical writing the pen runs along y. The font's vertical metrics replace the width
      // with an advance, which is negative when writing goes down, and shift the origin away from
      // the pen.
      const pdf_vmtx metrics = pdf_lookup_vmtx(document_.context(), &font, cid);
      width = metrics.w / 1000.0F;
      glyph.origin = at(-metrics.x * std::abs(text.size) / 1000, pen_ - metrics.y * text.size / 1000);
      glyph.start = at(-0.35F * text.size, pen_);
    }
    // Slight letter spacing is part of a word; wide spacing is how some producers step from cell to cell.
    const float spacing =
        std::abs(text.char_space) < 0.3F * std::abs(text.size) ? text.char_space / text.size : 0;
    // Zero for a font of size 0 or a collapsed matrix; the direction then falls back to rightward
    // instead of dividing by zero.
    const float em = std::hypot(along.x, along.y);
    glyph.direction = em > 0 ? fz_point{along.x / em, along.y / em} : fz_point{1, 0};
    // The absolute value, as `direction` already tells which way the glyph runs and a downward
    // advance is negative.
    glyph.advance = std::abs(width + spacing) * em;
    glyph.size = std::max(std::hypot(down.x, down.y) * em_size(document_, font), 0.01F);
    glyph.to_page = state_.to_page;
    // Mode 3 paints nothing. Zero fill opacity hides mode 0 only, since the other modes may also
    // stroke or clip.
    glyph.invisible = text.render == 3 || (text.render == 0 && state_.transparent);

    std::vector<Glyph>& glyphs = reading_.page().glyphs;
    const float reach = std::hypot(glyph.origin.x, glyph.origin.y) + glyph.size + em + glyph.advance;
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused as well.
    if (!(reach < MAX_COORDINATE) || glyphs.size() >= MAX_PAGE_GLYPHS) refuse_as_too_complex();
    glyphs.push_back(std::move(glyph));
    // Leaves out the character and word spacing, which show_string adds.
    return width * text.size;
  }

  // Counts the strings that may repeat visible text, such as ActualText or Alt. Lang is left out,
  // as it names a language.
  int count_texts(pdf_obj* properties) const {
    int count = 0;
    for (const auto& [key, value] : document_.members(properties)) {
      count += key != "Lang" && document_.call(pdf_is_string, value);
    }
    return count;
  }

  bool mark(const Operation& operation) {
    const std::string_view keyword = operation.keyword;
    if (keyword == "EMC") close_mark();
    if (keyword != "BMC" && keyword != "BDC" && keyword != "DP") return keyword == "EMC";

    OpenMark open;
    pdf_obj* const properties = operation.properties.get();
    // Only a mark that carries text is recorded. `bare` is the same mark without its texts: one
    // with an ActualText and the MCID 3 becomes `/Span<</MCID 3>>BDC`, so its link to the document
    // structure survives. A `DP` marks a mere point and becomes nothing.
    if (const int texts = count_texts(properties)) {
      pdf_obj* const id = document_.member(properties, "MCID");
      const std::string bare =
          keyword == "DP" ? ""
          : id            ? "/Span<</MCID " + std::to_string(document_.call(pdf_to_int, id)) + ">>BDC"
                          : "/Span BMC";
      open = {stream_.marks.size(), {}, reading_.page().glyphs.size()};
      // With a second text beside it, such as Alt, actual_text stays empty and close_mark leaves
      // was_read false.
      if (texts == 1) open.actual_text = string_text(document_, document_.member(properties, "ActualText"));
      stream_.marks.push_back({operation.source, {std::ssize(stream_.codes), 0}, bare});
    }
    // Marks without texts are pushed too, or an inner EMC would close the outer mark. `DP` has no
    // EMC.
    if (keyword != "DP" && open_marks_.size() < MAX_SAVES) open_marks_.push_back(std::move(open));
    return true;
  }

  // ActualText overrules the font where it can be dealt out to the glyphs.
  void close_mark() {
    // An EMC without an opening mark is ignored.
    if (open_marks_.empty()) return;
    const OpenMark open = std::move(open_marks_.back());
    open_marks_.pop_back();
    if (!open.index) return;
    Mark& mark = stream_.marks[*open.index];
    mark.codes.end = std::ssize(stream_.codes);
    const auto glyphs = std::span(reading_.page().glyphs).subspan(open.first_glyph);
    const TextView text = open.actual_text;
    // The text fits when a single glyph takes all of it, as a ligature takes "ffi", or when there
    // is one character for each glyph. Three glyphs with the text "ab" keep what the font says.
    // The glyphs must also be as many as the mark's codes, which fails when a code had no glyph or
    // a nested form added some.
    mark.was_read = !text.empty() && !contains_any_char(text, U"\t\r\n") &&
                    std::ssize(glyphs) == mark.codes.length() &&
                    (glyphs.size() == 1 || glyphs.size() == text.size());
    for (std::size_t i = 0; mark.was_read && i < glyphs.size(); ++i) {
      glyphs[i].text = glyphs.size() == 1 ? text : text.substr(i, 1);
    }
  }

  // Handles the operations that change the graphics state or lead to pictures and other streams.
  // The rest have no effect on what is recorded and fall through.
  void draw(const Operation& operation, const fz_matrix& pattern_space) {
    const std::string_view keyword = operation.keyword;
    if (keyword == "q") {
      if (saved_.size() >= MAX_SAVES) refuse_as_too_complex();
      saved_.push_back(state_);
    } else if (keyword == "Q" && !saved_.empty()) {
      // Brings back the font and spacings along with the matrix. The line and the pen are not part
      // of the saved state and stay where they are.
      state_ = saved_.back();
      saved_.pop_back();
    } else if (keyword == "cm") {
      // The new matrix applies first and the earlier one after it; the other order would misplace
      // all that follows.
      state_.to_page = fz_concat(operation.matrix(), state_.to_page);
    } else if (keyword == "gs") {
      set_parameters(resource("ExtGState", operation));
    } else if (keyword == "scn" || keyword == "SCN") {
      read_pattern(resource("Pattern", operation), pattern_space);
    } else if (keyword == "BI") {
      // An inline picture has no object of its own, hence the null.
      add_picture(nullptr);
    } else if (keyword == "Do") {
      pdf_obj* const object = resource("XObject", operation);
      // Anything but an image goes to read_form, which passes over what is no stream. The form
      // gets a copy of the state, so its changes end with it.
      if (document_.name(object, "Subtype") == "Image")
        add_picture(object);
      else
        read_form(reading_, object, resources_, state_);
    }
  }

  void set_parameters(pdf_obj* parameters) {
    // The entry is an array of a font and its size, and works like `Tf`.
    if (const auto font = document_.elements(document_.member(parameters, "Font")); font.size() == 2) {
      select_font(font[0], document_.call(pdf_to_real, font[1]));
    }
    // `ca` is the opacity for filling. An entry that does not mention it leaves the current value
    // alone.
    if (pdf_obj* const alpha = document_.member(parameters, "ca")) {
      state_.transparent = document_.call(pdf_to_real, alpha) == 0;
    }
    // A soft mask's group is a form that can hold text too. It starts from a fresh state that
    // keeps only the current matrix.
    read_form(reading_, document_.member(document_.member(parameters, "SMask"), "G"), resources_,
              {state_.to_page});
  }

  // Once for each page, however often it is tiled.
  void read_pattern(pdf_obj* pattern, const fz_matrix& pattern_space) {
    // The insertion fails for a pattern that this page has already used.
    if (!pattern || !reading_.page_patterns.insert(document_.call(pdf_to_num, pattern)).second) return;
    const std::size_t before = reading_.page().glyphs.size();
    // A shading pattern is a plain dictionary, so read_form returns without adding anything.
    read_form(reading_, pattern, resources_, {pattern_space});
    if (reading_.page().glyphs.size() > before) reading_.page().has_tiled_text = true;
  }

  void add_picture(pdf_obj* image) {
    Page& page = reading_.page();
    if (page.pictures.size() >= MAX_PAGE_PICTURES) refuse_as_too_complex();
    // The count of glyphs so far keeps the picture's place in the drawing order.
    page.pictures.push_back({image, state_.to_page, static_cast<int>(page.glyphs.size())});
  }

  Reading& reading_;
  const Document& document_;
  pdf_obj* resources_;
  GraphicsState state_;
  int number_;
  Stream stream_;
  std::vector<GraphicsState> saved_;
  std::vector<OpenMark> open_marks_;
  fz_matrix line_ = fz_identity;
  float pen_ = 0;
};

// `owner` is a page or a stream. Returns the number of its Stream.
int read_stream(Reading& reading, pdf_obj* owner, pdf_obj* resources, const GraphicsState& state) {
  const Document& document = reading.document;
  std::vector<Stream>& streams = reading.content.streams;
  // A new owner gets the next free index as its number, and one seen before keeps the number it
  // has.
  const auto [entry, is_new] =
      reading.stream_numbers.try_emplace(document.call(pdf_resolve_indirect_chain, owner), streams.size());
  const int number = entry->second;
  // The stream is being drawn further out, so entering it again would never end.
  if (std::ranges::count(reading.open_streams, number)) return number;

  const bool is_page = !document.call(pdf_is_stream, owner);
  // Takes the slot at once, because streams met while this one is drawn will claim the numbers
  // after it.
  if (is_new) streams.emplace_back();
  // A later drawing works on a copy of the stored bytes instead of decoding the stream again.
  std::string bytes = is_new ? document.read_stream(is_page ? document.member(owner, "Contents") : owner)
                             : streams[number].bytes;
  // Added before drawing, so that a stream which goes over the limit is not interpreted first.
  reading.interpreted_bytes += bytes.size() + DRAWING_BYTES;
  if (reading.interpreted_bytes > MAX_INTERPRETED_BYTES || reading.open_streams.size() > MAX_NESTING) {
    refuse_as_too_complex();
  }
  reading.open_streams.push_back(number);
  Stream drawn = Interpreter(reading, resources, state, number).run(std::move(bytes));
  reading.open_streams.pop_back();

  // Fetched only now: nested streams may have grown the vector and moved its elements.
  Stream& stream = streams[number];
  if (is_new) {
    // The first drawing supplies the record. Later ones are only compared with it and then
    // dropped, their glyphs being on the page already.
    stream = std::move(drawn);
  } else if (!std::ranges::equal(stream.codes, drawn.codes, {}, &Code::bytes, &Code::bytes)) {
    // A form that inherits its font can fall into other characters each time. No one rewriting serves both.
    refuse_as_too_complex();
  }
  stream.object = owner;
  stream.is_page = is_page;
  // Collects the different resources under which the same stream has been drawn.
  stream.resources.insert(resources);
  return number;
}

void read_form(Reading& reading, pdf_obj* form, pdf_obj* outer_resources, GraphicsState state) {
  const Document& document = reading.document;
  // Lets callers pass whatever they looked up, a missing entry included.
  if (!document.call(pdf_is_stream, form)) return;
  pdf_obj* const own_resources = document.member(form, "Resources");
  // The form's own matrix applies first, then that of the place where it is drawn.
  state.to_page = fz_concat(document.call(pdf_xobject_matrix, form), state.to_page);
  // A form without resources of its own uses those of the stream that draws it.
  read_stream(reading, form, own_resources ? own_resources : outer_resources, state);
}

// Every appearance of every state, each fitted to the annotation's rectangle.
void read_annotation(Reading& reading, pdf_obj* annotation, pdf_obj* resources) {
  const Document& document = reading.document;
  const fz_rect place = document.call(pdf_to_rect, document.member(annotation, "Rect"));
  const auto read_appearance = [&](pdf_obj* form) {
    const fz_rect box =
        fz_transform_rect(document.call(pdf_xobject_bbox, form), document.call(pdf_xobject_matrix, form));
    // Moves the box to the origin, scales it to the rectangle's size and moves it into place. A
    // box of 10 by 10 for a rectangle from (100, 200) to (120, 220) is doubled and then shifted by
    // (100, 200). If either is empty, the scaling is left out, as it would divide by zero.
    fz_matrix fit = fz_translate(-box.x0, -box.y0);
    if (!fz_is_empty_rect(box) && !fz_is_empty_rect(place)) {
      fit = fz_concat(fit, fz_scale((place.x1 - place.x0) / (box.x1 - box.x0),
                                    (place.y1 - place.y0) / (box.y1 - box.y0)));
    }
    fit = fz_concat(fit, fz_translate(place.x0, place.y0));
    // `fit` leaves out the form's matrix, which read_form applies by itself.
    read_form(reading, form, resources, {fz_concat(fit, reading.page().to_page)});
  };
  for (const auto& [use, appearance] : document.members(document.member(annotation, "AP"))) {
    // An entry is either one form or a dictionary of forms, one for each state, such as the on and
    // off of a check box.
    if (document.call(pdf_is_stream, appearance)) {
      read_appearance(appearance);
    } else {
      for (const auto& [state, form] : document.members(appearance)) read_appearance(form);
    }
  }
}

}  // namespace

Content read_content(const Document& document, const Progress& progress) {
  Reading reading{document};
  for (int index = 0; index < document.page_count(); ++index) {
    report(progress, static_cast<double>(index) / document.page_count(), "正在读取 PDF…");
    pdf_obj* const object = document.call(pdf_lookup_page_obj, document.get(), index);
    // A page may take its resources from a parent node in the page tree.
    pdf_obj* const resources = document.call(pdf_dict_get_inheritable, object, PDF_NAME(Resources));
    // Comes before read_stream, which adds to the last page. The reference holds until the next
    // page is added.
    Page& page = reading.content.pages.emplace_back();
    document.call(pdf_page_obj_transform, object, &page.bounds, &page.to_page);
    // Puts the bounds into the same space as the glyphs.
    page.bounds = fz_transform_rect(page.bounds, page.to_page);
    page.stream = read_stream(reading, object, resources, {page.to_page});
    // Glyphs from this index on come from annotations, so these must be read after the page's own
    // stream.
    page.glyphs_before_annotations = page.glyphs.size();
    for (pdf_obj* annotation : document.elements(document.member(object, "Annots"))) {
      read_annotation(reading, annotation, resources);
    }
    // Both caches hold for one page. A pattern kept from an earlier page would be skipped on the
    // next, which would then lack its glyphs.
    reading.page_fonts.clear();
    reading.page_patterns.clear();
  }
  // What is left of a file after MuPDF's repair would else be taken for a scan.
  const auto is_empty = [](const Page& page) { return page.glyphs.empty() && page.pictures.empty(); };
  // Only a repaired file is refused for being empty; an intact one may have blank pages. A
  // repaired file without any pages is refused as well, since all_of holds for an empty list.
  if (document.call(pdf_was_repaired, document.get()) &&
      std::ranges::all_of(reading.content.pages, is_empty)) {
    refuse_as_damaged();
  }
  return std::move(reading.content);
}

}  // namespace velmora::pdf
