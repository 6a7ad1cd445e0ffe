/*
 * Rewrites content streams by replacing ranges of their source bytes and copying what lies
 * between. For each stream, StreamWriter gathers the replacements: shows that touch a removed
 * glyph are rebuilt by GlyphRun with the labels set between the runs, and marks fall back to their
 * bare form. Labels that belong on top of a page are appended after its own content. One LabelFont
 * serves all the streams, and it is embedded when the last of them is done.
 */
#include "doc/pdf/stream_rewriting.h"

#include "doc/pdf/operations.h"

namespace velmora::pdf {
namespace {

// The operands of a TJ operator that put each glyph where it stood.
class GlyphRun {
public:
  // TJ numbers are thousandths of the font size and are subtracted from the position, hence the
  // minus. At size 10 and scale 1 the unit is -0.01, so moving the pen from 20 to 25 writes -500.
  // Horizontal scaling does not apply to vertical text.
  GlyphRun(const TextState& state, float pen)
      : unit_(-state.size * (state.vertical ? 1 : state.scale) / 1000), pen_(pen) {}

  void add(const Code& code) {
    move_to(code.pen_before);
    // A glyph that follows without a gap joins the open string: <41> and 42 become <4142>. After a
    // number the text ends in a space, and a new string begins.
    if (operands_.ends_with('>'))
      operands_.pop_back();
    else
      operands_ += '<';
    operands_ += hex_digits(code.bytes) + '>';
    pen_ = code.pen_after;
  }

  void move_to(float pen) {
    // With a size or scale of zero no number can move the pen, and the division would fail.
    if (pen != pen_ && unit_ != 0) operands_ += ' ' + number_text((pen - pen_) / unit_) + ' ';
    pen_ = pen;
  }

  std::string text() const { return operands_.empty() ? "" : '[' + operands_ + "]TJ\n"; }

private:
  float unit_;
  float pen_;
  std::string operands_;
};

class StreamWriter {
public:
  StreamWriter(Document& document, const Content& content, int number, const RedactionPlan& plan,
               LabelFont& font)
      : document_(document), stream_(content.streams[number]), number_(number), plan_(plan), font_(font) {}

  void write(const std::vector<Label>& overlay) {
    // Ordered by position in the source, as the copying below needs: it goes through the stream
    // once, from front to back.
    std::map<Range, std::string> changes;
    for (const Show& show : stream_.shows) {
      if (touches(show.codes)) changes[show.source] = rewritten(show);
    }
    for (const Mark& mark : stream_.marks) {
      // A mark that was not read is replaced even when no glyph under it is removed.
      if (!mark.was_read || touches(mark.codes)) changes[mark.source] = mark.bare;
    }
    if (changes.empty() && overlay.empty()) return;

    std::string bytes;
    Offset copied = 0;
    for (const auto& [source, text] : changes) {
      // The line breaks keep the new operators from running into the tokens on either side.
      bytes.append(stream_.bytes, copied, source.start - copied).append('\n' + text + '\n');
      copied = source.end;
    }
    bytes.append(stream_.bytes, copied);
    if (!overlay.empty()) bytes = with_overlay(bytes, overlay);
    if (stream_.is_page) {
      // Contents may be an array of streams in PDF, so a page gets one new stream in its place;
      // other streams are overwritten where they are.
      document_.call(pdf_dict_puts, stream_.object, "Contents", document_.add_stream(bytes).get());
    } else {
      document_.write_stream(stream_.object, bytes);
    }
  }

private:
  bool touches(Range codes) const {
    // Finds the first removed code at or after the start. The end is exclusive: for codes 5 to 8,
    // a first hit at 8 does not count.
    const auto first = plan_.removed.lower_bound({number_, static_cast<int>(codes.start)});
    return first != plan_.removed.end() && first->stream == number_ && first->code < codes.end;
  }

  pdf_obj* dictionary_at(pdf_obj* owner, pdf_obj* key) {
    pdf_obj* const existing = document_.call(pdf_dict_get, owner, key);
    return document_.call(pdf_is_dict, existing) ? existing
                                                 : document_.call(pdf_dict_put_dict, owner, key, 1);
  }

  // The operator that selects a font, under a name of ours: it may have been chosen outside this stream.
  std::string select(pdf_obj* font, float size) {
    // A reference into the cache, so the name found below is kept for later calls, and is_taken
    // sees it grow.
    std::string& name = font_names_[font];
    if (name.empty()) {
      std::vector<pdf_obj*> tables;
      for (pdf_obj* resources : stream_.resources) {
        if (!document_.call(pdf_is_dict, resources))
          resources = dictionary_at(stream_.object, PDF_NAME(Resources));
        tables.push_back(dictionary_at(resources, PDF_NAME(Font)));
      }
      const auto is_taken = [&](pdf_obj* table) {
        pdf_obj* const holder = document_.member(table, name.c_str());
        return holder && document_.call(pdf_objcmp, holder, font) != 0;
      };
      // The name must be free, or already mean this font, in all resource dictionaries of the
      // stream. Font object 12 becomes Vm12, or Vm12_ if another font holds that name.
      name = "Vm" + std::to_string(document_.call(pdf_to_num, font));
      while (std::ranges::any_of(tables, is_taken)) name += '_';
      for (pdf_obj* table : tables) document_.call(pdf_dict_puts, table, name.c_str(), font);
    }
    return '/' + name + ' ' + number_text(size) + " Tf ";
  }

  std::string drawing(const Label& label) {
    const LabelFont::Encoded encoded = font_.encode(label.text);
    return select(encoded.font, 1) + matrix_text(label.matrix) + "Tm<" + hex_digits(encoded.codes) + ">Tj\n";
  }

  // Draws a label in the middle of a text object, and leaves the pen at the start of the line.
  std::string interposed(const Label& label, const Show& show) {
    const TextState& state = show.state;
    // Mode 3 is invisible text, and its label stays invisible too; otherwise the label is filled,
    // whatever the mode around it.
    const std::string visibility = state.render == 3 ? "" : "0 Tr ";
    return "0 Tc 100 Tz 0 Ts " + visibility + drawing(label) + select(state.font, state.size) +
           number_text(state.char_space) + " Tc " + number_text(state.scale * 100) + " Tz " +
           number_text(state.rise) + " Ts " + std::to_string(state.render) + " Tr " + matrix_text(show.line) +
           "Tm\n";
  }

  std::string rewritten(const Show& show) {
    std::string text = show.preamble;
    GlyphRun run(show.state, show.pen_before);
    for (Offset index = show.codes.start; index < show.codes.end; ++index) {
      const CodeRef code{number_, static_cast<int>(index)};
      if (const auto label = plan_.labels.find(code); label != plan_.labels.end()) {
        text += run.text() + interposed(label->second, show);
        // The Tm at the end of interposed put the pen back to the start of the line, so the next
        // run counts from 0 and its first number leads to where the next glyph stood.
        run = GlyphRun(show.state, 0);
      }
      if (!plan_.removed.contains(code)) run.add(stream_.codes[index]);
    }
    // Covers the gap left by glyphs removed at the end, so that a following show begins where it
    // did before.
    run.move_to(show.pen_after);
    return text + run.text();
  }

  std::string with_overlay(const std::string& page, const std::vector<Label>& overlay) {
    std::string bytes = "q\n" + page;
    // One Q more than the page left open, for the q put in front: two unclosed saves need three.
    // The overlay then starts from the initial graphics state, with black as its colour.
    for (int i = 0; i <= stream_.unclosed_saves; ++i) bytes += "\nQ";
    bytes += "\nBT\n";
    for (const Label& label : overlay) bytes += drawing(label);
    return bytes + "ET\n";
  }

  Document& document_;
  const Stream& stream_;
  int number_;
  const RedactionPlan& plan_;
  LabelFont& font_;
  std::map<pdf_obj*, std::string> font_names_;
};

}  // namespace

void rewrite_streams(Document& document, const Content& content, const RedactionPlan& plan, LabelFont& font) {
  std::map<int, std::vector<Label>> overlays;
  for (const auto& [page, labels] : plan.overlays) overlays[content.pages[page].stream] = labels;
  for (int number = 0; number < std::ssize(content.streams); ++number) {
    StreamWriter(document, content, number, plan, font).write(overlays[number]);
  }
  // Must come after the loop, since drawing the labels is what calls encode.
  font.embed();
}

}  // namespace velmora::pdf
