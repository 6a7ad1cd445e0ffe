/*
 * Recognises the lines of a PDF that belong to the page and not to the contract. Page numbers are
 * told by their form alone, while running headers and footers need the right place, a short text
 * and a repetition on another page.
 */
#include "doc/review/page_furniture.h"

#include <map>

#include "base/regex.h"
#include "doc/review/paragraph_text.h"

namespace velmora::review {
namespace {

// At most three digits, so a year such as 2024 on a line of its own stays.
const Regex PAGE_NOISE_RE{UR"(^\d{1,3}$)"};
const Regex PAGE_MARKER_RE{UR"((?i)^(?:第\s*\d+\s*页|-\s*\d+\s*-|Page\s*\d+)$)"};

constexpr Offset RUNNING_HEADER_MAX_CHARS = 40;
constexpr double RUNNING_HEADER_TOP_Y = 72;
constexpr Offset RUNNING_FOOTER_MAX_CHARS = 24;
constexpr double RUNNING_FOOTER_TOP_Y = 700;

bool fits_a_margin(TextView text, double top) {
  return (top <= RUNNING_HEADER_TOP_Y && length(text) <= RUNNING_HEADER_MAX_CHARS) ||
         (top >= RUNNING_FOOTER_TOP_Y && length(text) <= RUNNING_FOOTER_MAX_CHARS);
}

}  // namespace

bool is_page_marker_noise(TextView text) {
  text = trim(text);
  return text.empty() || PAGE_NOISE_RE.matches(text) || PAGE_MARKER_RE.matches(text);
}

std::set<Text> running_header_footer_texts(const PortablePages& line_blocks) {
  std::map<TextView, std::set<int>> pages_by_text;
  std::map<int, std::set<TextView>> texts_by_page;
  for (const PortablePage& block : line_blocks) {
    const TextView text = trim(block.text);
    if (is_page_marker_noise(text)) continue;
    texts_by_page[block.page_index].insert(text);
    // A repeated clause number near the margin is taken for body text and kept.
    if (fits_a_margin(text, block.bbox.y0) && !looks_like_paragraph_start(text)) {
      pages_by_text[text].insert(block.page_index);
    }
  }
  // Distinct texts are counted, page numbers aside. A page that holds nothing else would be left
  // empty, so one such page keeps the text on all of them.
  const auto has_other_content = [&](int page) { return texts_by_page[page].size() > 1; };
  std::set<Text> running;
  for (const auto& [text, pages] : pages_by_text) {
    if (pages.size() >= 2 && std::ranges::all_of(pages, has_other_content)) running.emplace(text);
  }
  return running;
}

}  // namespace velmora::review
