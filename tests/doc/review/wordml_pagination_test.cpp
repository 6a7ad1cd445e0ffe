#include "doc/review/wordml_pagination.h"

#include <gmock/gmock.h>

namespace velmora::review {
namespace {

using testing::ElementsAre;
using testing::Optional;

TEST(WordmlPagination, PlacesEachParagraphWhereItsTextBegins) {
  const std::vector<Text> pages = {U"1. 甲方应于十日内\n付款。\n- 1 -\n",
                                   U"乙方应\n交货。\n第三条付款方式与期限以及发票的开具\n- 2 -\n",
                                   U"页眉\n附件一\n"};
  EXPECT_THAT(place_paragraphs_on_pages(pages, {U"甲方应于十日内付款。", U"", U"乙方应交货。",
                                                U"第三条付款方式与期限以及发票开具", U" ", U"附件一"}),
              Optional(ElementsAre(1, 1, 2, 2, 2, 3)));
  // One that is not laid out stays behind the one before it.
  EXPECT_THAT(place_paragraphs_on_pages(pages, {U"付款。", U"文本框里的字", U"交货。第三条"}),
              Optional(ElementsAre(1, 1, 2)));
  EXPECT_THAT(place_paragraphs_on_pages({U"甲方应于十日内", U"付款。"}, {U"甲方应于十日内付款。"}),
              Optional(ElementsAre(1)));
  // A text that stands out of order, or only beyond the paragraphs around it, is another paragraph's.
  EXPECT_THAT(place_paragraphs_on_pages(
                  {U"甲方应于十日内付款。乙方应于收款后交货。", U"签字\n附件一：报价明细表"},
                  {U"附件一：报价明细表", U"甲方应于十日内付款。", U"签字", U"乙方应于收款后交货。"}),
              Optional(ElementsAre(1, 1, 1, 1)));
  EXPECT_EQ(place_paragraphs_on_pages(pages, {U"甲方应于十日内付款。", U"并无此句", U"也无此句"}),
            std::nullopt);
}

}  // namespace
}  // namespace velmora::review
