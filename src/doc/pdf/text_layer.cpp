/*
 * Judges from counted glyphs, pictures and curves whether a document's text can be worked on.
 * take_census and pictured_share supply the figures for a page, and is_picture and is_scanned turn
 * them into a verdict. On top of these, require_text_layer rejects a document as a whole, while
 * the other functions name single pages, counted from 1, for the user.
 */
#include "doc/pdf/text_layer.h"

#include "base/error.h"

namespace velmora::pdf {
namespace {

constexpr double MAX_UNREADABLE_SHARE = 0.3;
// Fewer are bullets and check boxes.
constexpr int MIN_UNREADABLE_RUN = 2;
// A scanned page may still carry a page number or a scanner's stamp as text.
constexpr int MAX_STRAY_GLYPHS = 30;
// Less is a bullet or a dotted line.
constexpr float MIN_PICTURE_SHARE = 0.001F;
// Text that was turned into outlines is a picture too.
constexpr int MIN_OUTLINED_TEXT_CURVES = 200;

// Besides the marker for unreadable text, these are control characters and the private use areas
// of Unicode, whose code points have no agreed meaning.
bool is_unreadable(char32_t c) {
  return c == UNREADABLE || (c >= 0x7F && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000;
}

struct Census {
  int glyphs = 0;
  int unreadable = 0;
  int longest_unreadable_run = 0;
};

Census take_census(const Page& page) {
  Census census;
  int run = 0;
  for (const Glyph& glyph : page.glyphs) {
    if (glyph.is_blank()) continue;
    // Blanks are skipped and do not break a run. Two unreadable glyphs with a space between them
    // give a run of 2; a readable one sets it back to 0.
    run = is_unreadable(glyph.text.front()) ? run + 1 : 0;
    ++census.glyphs;
    census.unreadable += run > 0;
    census.longest_unreadable_run = std::max(census.longest_unreadable_run, run);
  }
  return census;
}

bool is_picture(const Page& page) {
  const float pictured = pictured_share(page);
  // The last case catches a small picture on a page without any text, which the share alone would
  // miss.
  return pictured > SCAN_SHARE || page.curves > MIN_OUTLINED_TEXT_CURVES ||
         (pictured > 0 && take_census(page).glyphs == 0);
}

bool is_scanned(const Page& page) {
  return is_picture(page) && take_census(page).glyphs <= MAX_STRAY_GLYPHS;
}

// 第 1、3-5 页
std::string page_list(const std::vector<int>& numbers) {
  std::string list;
  // Needs ascending numbers. For 1, 3, 4, 5 the first round writes 1; the second moves last from
  // the 3 to the 5 and writes 3-5.
  for (std::size_t first = 0, last = 0; first < numbers.size(); first = ++last) {
    while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
    list += (first ? "、" : "") + std::to_string(numbers[first]);
    if (last > first) list += '-' + std::to_string(numbers[last]);
  }
  return "第 " + list + " 页";
}

}  // namespace

float pictured_share(const Page& page) {
  const auto area = [](fz_rect box) {
    return fz_is_empty_rect(box) ? 0 : (box.x1 - box.x0) * (box.y1 - box.y0);
  };
  float covered = 0;
  for (const Picture& picture : page.pictures) {
    // The unit square under the picture's matrix gives its bounding box, cut to the page.
    // Overlapping pictures count twice, so the share can exceed 1.
    covered += area(fz_intersect_rect(fz_transform_rect(fz_unit_rect, picture.to_page), page.bounds));
  }
  return covered / std::max(area(page.bounds), 1.0F);
}

void require_text_layer(const Content& content) {
  int glyphs = 0;
  int unreadable = 0;
  for (const Page& page : content.pages) {
    const Census census = take_census(page);
    glyphs += census.glyphs;
    unreadable += census.unreadable;
  }
  // Must come first: with no glyphs the comparison below would be 0 > 0 and let the document pass.
  if (glyphs == 0) throw InputError(NO_TEXT_LAYER_MESSAGE);
  // Taken over the whole document, so one garbled page among many readable ones does not stop it.
  // Of 100 glyphs, 30 unreadable ones pass and 31 do not.
  if (unreadable > MAX_UNREADABLE_SHARE * glyphs) {
    throw InputError("该 PDF 的文字层是乱码，无法识别其中的内容；请改用 Word 原件，或重新导出 PDF。");
  }
}

std::string list_scanned_pages(const Content& content) {
  std::vector<int> scanned;
  for (int index = 0; index < std::ssize(content.pages); ++index) {
    if (is_scanned(content.pages[index])) scanned.push_back(index + 1);
  }
  return scanned.empty() ? std::string() : page_list(scanned);
}

std::vector<std::string> text_layer_warnings(const Content& content) {
  std::vector<int> scanned;
  std::vector<int> recognized;
  std::vector<int> illustrated;
  std::vector<int> garbled;
  int number = 0;
  for (const Page& page : content.pages) {
    ++number;
    const Census census = take_census(page);
    // A page gets at most one of these three verdicts, the first that fits. Garbled text is
    // counted apart and may come on top.
    if (is_scanned(page)) {
      scanned.push_back(number);
    } else if (is_picture(page) && std::ranges::any_of(page.glyphs, &Glyph::invisible)) {
      recognized.push_back(number);
    } else if (pictured_share(page) > MIN_PICTURE_SHARE || page.curves > MIN_OUTLINED_TEXT_CURVES) {
      illustrated.push_back(number);
    }
    if (census.longest_unreadable_run >= MIN_UNREADABLE_RUN) garbled.push_back(number);
  }
  std::vector<std::string> warnings;
  const auto warn = [&](const std::vector<int>& pages, const char* what) {
    if (!pages.empty()) warnings.push_back(page_list(pages) + what);
  };
  warn(scanned, "只有图片（可能是扫描页），其中的内容未脱敏，请人工核对。");
  warn(recognized, "是带文字层的扫描页；文字层有误或错位时，原文可能仍然可见，请人工核对。");
  warn(illustrated, "含有图片，图片中的内容无法识别，请人工核对。");
  warn(garbled, "有无法识别的字符，这些字符未脱敏，请人工核对。");
  return warnings;
}

}  // namespace velmora::pdf
