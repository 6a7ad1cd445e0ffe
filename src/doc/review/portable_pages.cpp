/*
 * Reads the text layer of a PDF into blocks that remember where every printed character stands.
 * MuPDF's structured text is walked page by page, its text blocks are sorted by position, and
 * merge_line_blocks_into_paragraphs then makes labelled paragraphs of them. Throughout,
 * `characters` has one entry for each character of the text that is not white space, in the same
 * order; the highlights depend on this.
 */
#include "doc/review/portable_pages.h"

#include <tuple>

#include "base/error.h"
#include "doc/pdf/glyph_text.h"
#include "doc/pdf/text_layer.h"
#include "doc/review/paragraph_merging.h"

namespace velmora::review {
namespace {

Box to_box(const fz_rect& rect) {
  return {rect.x0, rect.y0, rect.x1, rect.y1};
}

bool is_same_style(const fz_stext_char& a, const fz_stext_char& b) {
  return a.font == b.font && a.size == b.size && a.color == b.color;
}

// The line break goes in only between lines that have characters. As `previous` starts out null,
// every such line opens a new stretch in char_bboxes, even in an unchanged font.
void append_line(PortablePage& block, const fz_stext_line& line, int line_number) {
  if (line.first_char && !block.text.empty()) block.text += U'\n';
  const fz_stext_char* previous = nullptr;
  for (const fz_stext_char* character = line.first_char; character; character = character->next) {
    const Box box = to_box(fz_rect_from_quad(character->quad));
    if (!previous || !is_same_style(*previous, *character)) block.char_bboxes.push_back(box);
    block.char_bboxes.back() = union_bbox(block.char_bboxes.back(), box);
    // One glyph may yield several characters; each of them gets the box of the glyph, so that the
    // count still agrees with the text.
    for (const char32_t c : pdf::ordinary_form(static_cast<char32_t>(character->c))) {
      block.text += c;
      if (!is_space(c)) block.characters.push_back({block.page_index, line_number, box});
    }
    previous = character;
  }
}

// From top to bottom, then from left to right.
PortablePages read_line_blocks(const pdf::Document& document) {
  PortablePages blocks;
  // The count runs on across blocks and pages, so lines keep different numbers after their blocks
  // are merged into one paragraph.
  int lines = 0;
  for (int index = 0; index < document.page_count(); ++index) {
    const auto page = document.structured_text(index);
    for (const fz_stext_block* source = page->first_block; source; source = source->next) {
      if (source->type != FZ_STEXT_BLOCK_TEXT) continue;
      PortablePage block{.page_index = index, .bbox = to_box(source->bbox)};
      for (const fz_stext_line* line = source->u.t.first_line; line; line = line->next) {
        append_line(block, *line, lines++);
      }
      // Trimming removes white space only, which has no entry in `characters`, so the two still
      // match.
      block.text = Text(trim(block.text));
      if (!block.text.empty()) blocks.push_back(std::move(block));
    }
  }
  std::ranges::stable_sort(blocks, {}, [](const PortablePage& block) {
    return std::tuple(block.page_index, block.bbox.y0, block.bbox.x0);
  });
  return blocks;
}

}  // namespace

Box union_bbox(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PortablePages extract_portable_pages(std::string_view pdf_bytes) {
  PortablePages blocks = merge_line_blocks_into_paragraphs(read_line_blocks(pdf::Document(pdf_bytes)));
  // The check follows the merging, so a file with nothing but page numbers is also refused.
  if (blocks.empty()) throw InputError(pdf::NO_TEXT_LAYER_MESSAGE);
  return blocks;
}

// Text i belongs to block i, which lets the block index of an anchor be used on `blocks` directly.
std::vector<Text> block_texts(const PortablePages& blocks) {
  std::vector<Text> texts(blocks.size());
  std::ranges::transform(blocks, texts.begin(), &PortablePage::text);
  return texts;
}

}  // namespace velmora::review
