/*
 * Draws each placed opinion into the PDF as a highlight with a note. The anchors give ranges in
 * the text of a block; these are turned into runs of printed characters, then into one box for
 * each line, grouped by page. Each page that a quote touches gets its own annotation, and the
 * first of them carries the comment.
 */
#include "doc/review/pdf_highlights.h"

#include <array>
#include <ctime>
#include <map>
#include <span>

#include "doc/pdf/document.h"

namespace velmora::review {
namespace {

constexpr std::array<float, 3> MARKER_YELLOW{1, 0.9F, 0.35F};

using LineBoxes = std::map<int, Box>;

// Offsets count white space but `characters` does not, so both ends are converted by counting
// printed characters. In 甲方 应付款 the range 3 to 6 skips 2 characters and takes 3. This holds only
// while the text and `characters` of a block still match.
std::map<int, LineBoxes> lines_by_page(const PortablePage& block, Range range) {
  const auto printed = [&](Offset start, Offset end) {
    return compact(slice(block.text, start, end)).size();
  };
  std::map<int, LineBoxes> pages;
  for (const PrintedCharacter& character :
       std::span(block.characters).subspan(printed(0, range.start), printed(range.start, range.end))) {
    // The first character of a line sets its box, and emplace returns that same box for the later
    // ones to widen.
    Box& line = pages[character.page_index].emplace(character.line, character.box).first->second;
    line = union_bbox(line, character.box);
  }
  return pages;
}

fz_quad to_quad(const Box& box) {
  return fz_quad_from_rect({static_cast<float>(box.x0), static_cast<float>(box.y0),
                            static_cast<float>(box.x1), static_cast<float>(box.y1)});
}

void add_highlight(const pdf::Document& document, int page_index, const LineBoxes& lines, Text note) {
  std::vector<fz_quad> quads;
  for (const auto& [line, box] : lines) quads.push_back(to_quad(box));
  // Control characters other than white space are taken out of the note before it is written.
  std::erase_if(note, [](char32_t c) { return c < U' ' && !is_space(c); });

  const auto page = document.load_page(page_index);
  const auto highlight = document.make(pdf_drop_annot, pdf_create_annot, page.get(), PDF_ANNOT_HIGHLIGHT);
  document.call(pdf_set_annot_quad_points, highlight.get(), static_cast<int>(quads.size()), quads.data());
  document.call(pdf_set_annot_color, highlight.get(), static_cast<int>(MARKER_YELLOW.size()),
                MARKER_YELLOW.data());
  document.call(pdf_set_annot_author, highlight.get(), COMMENT_AUTHOR);
  document.call(pdf_set_annot_modification_date, highlight.get(), std::time(nullptr));
  if (!note.empty()) document.call(pdf_set_annot_contents, highlight.get(), to_utf8(note).c_str());
  // This comes last because it builds the visible appearance from the properties set above.
  document.call(pdf_update_annot, highlight.get());
}

}  // namespace

CommentedDocument apply_review_highlights_to_pdf(std::string_view pdf_bytes, const PortablePages& blocks,
                                                 const ReviewIssues& issues) {
  AnchoredIssues anchored = anchor_issues(block_texts(blocks), issues);
  // With nothing to write, the input is returned as it is and the PDF is not even opened.
  if (anchored.anchors.empty()) return {std::string(pdf_bytes), std::move(anchored.outcomes)};

  // Viewers list the notes in the order in which they were added.
  std::ranges::stable_sort(anchored.anchors, {},
                           [](const Anchor& anchor) { return std::pair(anchor.block, anchor.range.start); });
  pdf::Document document(pdf_bytes);
  for (Anchor& anchor : anchored.anchors) {
    for (const auto& [page_index, lines] : lines_by_page(blocks[anchor.block], anchor.range)) {
      // The pages come in ascending order, so the exchange hands the comment to the first one and
      // leaves an empty note for the rest.
      add_highlight(document, page_index, lines, std::exchange(anchor.comment, {}));
    }
  }
  return {document.save(), std::move(anchored.outcomes)};
}

}  // namespace velmora::review
