/*
 * Measures label text and turns it into one-byte codes of Type 3 fonts that hold just the
 * characters in use. encode() gives out the codes and reserves an empty font object, which content
 * streams can refer to at once; embed() later fills that object with outlines, widths and Unicode
 * meanings. Both work on faces_, so embed() has to follow the last encode(): a character added
 * afterwards would have a code but no glyph.
 */
#include "doc/pdf/label_font.h"

#include <cmath>

#include "base/qt_text.h"
#include "doc/pdf/operations.h"

namespace velmora::pdf {
namespace {

// Code 32 would take the word spacing of the text around it.
constexpr std::size_t FIRST_CODE = 33;
// Codes 33 to 255, so 223 characters for one font object.
constexpr std::size_t FACE_CAPACITY = 256 - FIRST_CODE;
constexpr float UNITS = 1000;

constexpr const char* CMAP_START =
    "/CIDInit/ProcSet findresource begin 12 dict begin begincmap\n"
    "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
    "/CMapName/Adobe-Identity-UCS def/CMapType 2 def\n"
    "1 begincodespacerange <00> <ff> endcodespacerange\n";
constexpr const char* CMAP_END = "endcmap CMapName currentdict/CMap defineresource pop end end\n";

// MuPDF's C code calls this, and no exception may pass through it; with noexcept a failed
// allocation ends the program instead.
void write_segment(void* path, std::initializer_list<float> coordinates, const char* keyword) noexcept {
  std::string& text = *static_cast<std::string*>(path);
  for (const float value : coordinates) text += number_text(std::round(value)) + ' ';
  text.append(keyword) += '\n';
}

constexpr fz_path_walker PATH_WRITER{
    [](fz_context*, void* path, float x, float y) {
      write_segment(path, {x, y}, "m");
    },
    [](fz_context*, void* path, float x, float y) {
      write_segment(path, {x, y}, "l");
    },
    [](fz_context*, void* path, float x1, float y1, float x2, float y2, float x3, float y3) {
      write_segment(path, {x1, y1, x2, y2, x3, y3}, "c");
    },
    [](fz_context*, void* path) { write_segment(path, {}, "h"); }};

// A character above U+FFFF becomes two units: U+1F600 gives d83dde00, while U+4E2D gives 4e2d.
std::string utf16_digits(char32_t c) {
  std::string bytes;
  for (const QChar unit : to_qstring({&c, 1}))
    bytes += {static_cast<char>(unit.row()), static_cast<char>(unit.cell())};
  return hex_digits(bytes);
}

}  // namespace

LabelFont::LabelFont(Document& document)
    : document_(document), outlines_(document.make(fz_drop_font, fz_new_cjk_font, FZ_ADOBE_GB)) {}

// Each advance is rounded to a thousandth, the unit of the embedded /Widths, so the sum matches
// what a viewer advances by.
float LabelFont::width(TextView text) const {
  float sum = 0;
  for (const char32_t c : text) {
    const int glyph = document_.call(fz_encode_character, outlines_.get(), c);
    sum += std::round(document_.call(fz_advance_glyph, outlines_.get(), glyph, 0) * UNITS) / UNITS;
  }
  return sum;
}

LabelFont::Encoded LabelFont::encode(TextView text) {
  // Counts all characters of the text as new, since one Encoded names one font. With 200 places
  // taken, a text of 30 opens another face even if its characters are known.
  if (faces_.empty() || faces_.back().characters.size() + text.size() > FACE_CAPACITY) {
    faces_.push_back({document_.make(pdf_drop_obj, pdf_add_new_dict, document_.get(), 0)});
  }
  Face& face = faces_.back();
  Encoded encoded{face.object.get()};
  for (const char32_t c : text) {
    if (!is_one_of(c, face.characters)) face.characters += c;
    // Characters are only appended, so a code keeps its meaning once given: 33 for the first, 34
    // for the second.
    encoded.codes += static_cast<char>(FIRST_CODE + face.characters.find(c));
  }
  // Met only by a text that has more than 223 different characters by itself.
  if (face.characters.size() > FACE_CAPACITY) refuse_as_too_complex();
  return encoded;
}

void LabelFont::embed() {
  for (const Face& face : faces_) embed(face);
}

std::string LabelFont::glyph_procedure(char32_t c) const {
  std::string procedure = number_text(std::round(width({&c, 1}) * UNITS)) + " 0 -100 -300 1100 1000 d1\n";
  const int glyph = document_.call(fz_encode_character, outlines_.get(), c);
  if (const auto path =
          document_.make(fz_drop_path, fz_outline_glyph, outlines_.get(), glyph, fz_scale(UNITS, UNITS))) {
    document_.call(fz_walk_path, path.get(), &PATH_WRITER, &procedure);
    procedure += "f\n";
  }
  return procedure;
}

void LabelFont::embed(const Face& face) {
  const auto add_stream = [&](const std::string& bytes) {
    return ' ' + std::to_string(document_.call(pdf_to_num, document_.add_stream(bytes).get())) + " 0 R";
  };
  std::string names;
  std::string procedures;
  std::string widths;
  std::string meanings = CMAP_START;
  std::size_t code = FIRST_CODE;
  for (const char32_t c : face.characters) {
    const std::string name = "/g" + std::to_string(code);
    names += name;
    procedures += name + add_stream(glyph_procedure(c));
    widths += number_text(std::round(width({&c, 1}) * UNITS)) + ' ';
    // The code is raised last, because the glyph name above needs the same value; after the loop
    // it is one past /LastChar.
    meanings += "1 beginbfchar <" + hex_digits(std::string(1, static_cast<char>(code++))) + "> <" +
                utf16_digits(c) + "> endbfchar\n";
  }
  const std::string first = std::to_string(FIRST_CODE);
  const auto font = document_.parse(
      "<</Type/Font/Subtype/Type3/FontBBox[-100 -300 1100 1000]/FontMatrix[.001 0 0 .001 0 0]/Resources<<>>"
      "/FirstChar " +
      first + "/LastChar " + std::to_string(code - 1) + "/Widths[" + widths + "]/Encoding<</Differences[" +
      first + names + "]>>/CharProcs<<" + procedures + ">>/ToUnicode" + add_stream(meanings + CMAP_END) +
      ">>");
  // The finished dictionary takes over the number of the empty one, so references written earlier
  // now reach it.
  document_.call(pdf_update_object, document_.get(), document_.call(pdf_to_num, face.object.get()),
                 font.get());
}

}  // namespace velmora::pdf
