/*
 * Builds paragraphs from layout boxes in two passes over the same merging loop. The first pass
 * removes page furniture and joins neighbours by wording, page and vertical gap; the second goes
 * by clause numbers alone. Both expect the blocks in reading order, since a block is only ever
 * compared with the paragraph that was built last.
 */
#include "doc/review/paragraph_merging.h"

#include "doc/review/clause_tags.h"
#include "doc/review/page_furniture.h"
#include "doc/review/paragraph_text.h"

namespace velmora::review {
namespace {

// The widest gap within a paragraph, in heights of the paragraph so far.
constexpr double GAP_NEW_PARA_COMPLETE = 1.8;
constexpr double GAP_NEW_PARA_INCOMPLETE = 2.6;

// The left block keeps its page_index and block_ref. The characters must be appended in the order
// of the text, because the highlights find their boxes by counting.
void merge_into(PortablePage& left, const PortablePage& right) {
  left.text = join_wrapped_text(left.text, right.text);
  left.bbox = union_bbox(left.bbox, right.bbox);
  left.char_bboxes.insert(left.char_bboxes.end(), right.char_bboxes.begin(), right.char_bboxes.end());
  left.characters.insert(left.characters.end(), right.characters.begin(), right.characters.end());
}

bool should_start_new_paragraph(const PortablePage& current, const PortablePage& next) {
  if (looks_like_paragraph_start(next.text)) return true;
  const bool incomplete = paragraph_ends_incomplete(current.text);
  // Heights on different pages cannot be compared, so here the wording decides: only an unfinished
  // paragraph runs on, and only into the very next page.
  if (next.page_index != current.page_index) return !incomplete || next.page_index != current.page_index + 1;
  // A finished paragraph 12 points high ends at a gap above 21.6, an unfinished one above 31.2.
  const double height = std::max(current.bbox.y1 - current.bbox.y0, 1.0);
  return next.bbox.y0 - current.bbox.y1 >
         height * (incomplete ? GAP_NEW_PARA_INCOMPLETE : GAP_NEW_PARA_COMPLETE);
}

bool stays_apart_from_anchor(const PortablePage& current, const PortablePage& next) {
  return !looks_like_paragraph_start(current.text) || looks_like_paragraph_start(next.text);
}

PortablePages merge_unless(PortablePages blocks,
                           bool (*stay_apart)(const PortablePage&, const PortablePage&)) {
  PortablePages merged;
  for (PortablePage& block : blocks) {
    if (trim(block.text).empty()) continue;
    if (merged.empty() || stay_apart(merged.back(), block)) {
      // Labels count the results, so each pass numbers its blocks afresh and a label always equals
      // the index.
      block.block_ref = block_ref_for(std::ssize(merged));
      merged.push_back(std::move(block));
    } else {
      merge_into(merged.back(), block);
    }
  }
  return merged;
}

}  // namespace

PortablePages merge_line_blocks_into_paragraphs(PortablePages line_blocks) {
  // The running texts are stored trimmed, so the blocks must be trimmed too for the lookup below
  // to match.
  for (PortablePage& block : line_blocks) block.text = Text(trim(block.text));
  const std::set<Text> running = running_header_footer_texts(line_blocks);
  // This has to come before merging, or a page number would stand between the two halves of a
  // paragraph that crosses a page break.
  std::erase_if(line_blocks, [&](const PortablePage& block) {
    return is_page_marker_noise(block.text) || running.contains(block.text);
  });
  return merge_blocks_by_clause_anchors(merge_unless(std::move(line_blocks), should_start_new_paragraph));
}

PortablePages merge_blocks_by_clause_anchors(PortablePages blocks) {
  return merge_unless(std::move(blocks), stays_apart_from_anchor);
}

}  // namespace velmora::review
