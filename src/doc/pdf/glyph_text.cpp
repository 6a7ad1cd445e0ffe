/*
 * Turns what the fonts and strings of a PDF say into ordinary Unicode text. For a glyph, the
 * font's ToUnicode map comes first and its table of characters second, and the result passes
 * through ordinary_form(). Strings are checked for raw bytes in an undeclared encoding before
 * MuPDF's own reading is used.
 */
#include "doc/pdf/glyph_text.h"

#include <array>

#include "base/qt_text.h"
#include "doc/pdf/content.h"
#include "doc/undeclared_encoding.h"

namespace velmora::pdf {
namespace {

// The simplified radicals, for which Unicode has no decomposition.
constexpr TextView RADICALS = U"⺠⻄⻅⻉⻋⻓⻔⻘⻙⻚⻛⻜⻢⻤⻥⻦⻧⻨⻩⻬⻮⻰⻳⻆⻝⻣";
// Matched with RADICALS by position, so both must keep the same length and order.
constexpr TextView IDEOGRAPHS = U"民西见贝车长门青韦页风飞马鬼鱼鸟卤麦黄齐齿龙龟角食骨";

// Two ideographs take four bytes beyond ASCII in a row, which accented Latin text does not have.
bool has_raw_ideographs(std::string_view bytes) {
  // A byte order mark declares the encoding, so there is nothing to guess.
  if (bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xEF\xBB\xBF"))
    return false;
  int run = 0;
  return std::ranges::any_of(bytes, [&](unsigned char byte) {
    run = byte < 0x80 ? 0 : run + 1;
    return run == 4;
  });
}

}  // namespace

Text ordinary_form(char32_t c) {
  if (c == U'\t' || c == U'\n' || c == U'\r') return U" ";
  if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {UNREADABLE};
  if (c >= 0x2E80 && c <= 0x2EFF && is_one_of(c, RADICALS)) return {IDEOGRAPHS[RADICALS.find(c)]};
  if ((c >= 0x2F00 && c <= 0x2FDF) || (c >= 0xF900 && c <= 0xFB06)) {
    // One character may become several: the ligature ﬁ gives f and i.
    return from_qstring(to_qstring({&c, 1}).normalized(QString::NormalizationForm_KC));
  }
  return {c};
}

Text glyph_text(const pdf_font_desc& font, int cid) {
  std::array<int, PDF_MRANGE_CAP> characters{};
  int count = font.to_unicode ? pdf_lookup_cmap_full(font.to_unicode, cid, characters.data()) : 0;
  // A negative cid turns into a huge unsigned number and fails this test too.
  if (count == 0 && static_cast<std::size_t>(cid) < font.cid_to_ucs_len) {
    characters[count++] = font.cid_to_ucs[cid];
  }
  Text text;
  for (int i = 0; i < count; ++i) text += ordinary_form(static_cast<char32_t>(characters[i]));
  return text.empty() ? Text{UNREADABLE} : text;
}

Text string_text(const Document& document, pdf_obj* string) {
  const std::string_view bytes(document.call(pdf_to_str_buf, string), document.call(pdf_to_str_len, string));
  if (const auto text = has_raw_ideographs(bytes) ? decode_undeclared(bytes) : std::nullopt) return *text;
  return from_utf8(document.call(pdf_to_text_string, string));
}

}  // namespace velmora::pdf
