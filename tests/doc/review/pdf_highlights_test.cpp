/*
 * Checks that review comments become highlights in a PDF. Blocks are extracted from a built
 * document, issues are placed on them, and the annotations are read back from the result. Text and
 * blocks must be the same before and after.
 */
#include "doc/review/pdf_highlights.h"

#include <gmock/gmock.h>

#include "doc/pdf/glyph_text.h"
#include "support/pdf_builder.h"

namespace velmora::review {
namespace {

using test::pdf_text;
using testing::ElementsAre;

// For each annotation its page, its note, and the stretch of x that each of its quadrilaterals covers.
std::vector<std::string> annotations_of(const std::string& bytes) {
  const pdf::Document document(bytes);
  std::vector<std::string> found;
  for (int index = 0; index < document.page_count(); ++index) {
    for (pdf_obj* annotation : document.elements(document.member(document.load_page(index)->obj, "Annots"))) {
      std::string line = std::to_string(index) + ' ' +
                         to_utf8(string_text(document, document.member(annotation, "Contents")));
      const auto points = document.elements(document.member(annotation, "QuadPoints"));
      const auto x = [&](std::size_t at) { return std::to_string(document.call(pdf_to_int, points[at])); };
      // A quadrilateral is eight numbers, four points of x and y, so positions 0 and 2 hold the x
      // of its first two corners.
      for (std::size_t at = 0; at < points.size(); at += 8) line += ' ' + x(at) + '-' + x(at + 2);
      found.push_back(line);
    }
  }
  return found;
}

TEST(PdfHighlights, CoverTheQuoteOverLinesAndPagesAndLeaveTheRestAlone) {
  // The second clause is drawn first and ends on the next page, with a page number in between, so
  // the blocks depend on sorting and merging.
  const std::string source =
      test::PdfBuilder()
          .page(pdf_text(100, 300, "第二条 乙方交货，") + pdf_text(100, 600, "第一条 甲方应于") +
                    pdf_text(100, 588, "十日内付款。") + pdf_text(300, 40, "- 1 -"),
                "/Annots[<</Subtype/Text/Rect[0 0 9 9]/Contents(earlier)>>]")
          .page(pdf_text(100, 600, "运费自理。"))
          .bytes();
  const PortablePages blocks = extract_portable_pages(source);
  ASSERT_THAT(block_texts(blocks),
              ElementsAre(U"第一条 甲方应于\n十日内付款。", U"第二条 乙方交货，运费自理。"));

  const CommentedDocument result = apply_review_highlights_to_pdf(
      source, blocks,
      {{U"b1", U"交货，运费", U"不\x01明"}, {U"b0", U"应于十日", U"太短"}, {U"b0", U"并无此句", U"无"}});
  EXPECT_THAT(result.outcomes, ElementsAre(Outcome::Placed, Outcome::Placed, Outcome::NotFound));
  // Full characters are 10 wide and a blank 5, so 应于 begins at 100 + 30 + 5 + 20 = 155. A quote
  // over two lines is one annotation with two areas; over two pages it is two, the second without
  // a note.
  EXPECT_THAT(annotations_of(result.bytes),
              ElementsAre("0 earlier", "0 太短 155-175 100-120", "0 不明 155-185", "1  100-120"));
  EXPECT_EQ(test::poppler_text(result.bytes), test::poppler_text(source));
  EXPECT_EQ(extract_portable_pages(result.bytes), blocks);
}

}  // namespace
}  // namespace velmora::review
