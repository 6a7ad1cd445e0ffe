/*
 * Checks how the issues of a review find their place in the text. A quote is located within one
 * block, then among several with the help of a named block, and finally whole lists of issues get
 * an outcome and an anchor. The last tests cover the labels in comments and the JSON form of
 * issues.
 */
#include "doc/review/issue_anchors.h"

#include <gmock/gmock.h>

namespace velmora::review {
namespace {

using testing::ElementsAre;

TEST(QuoteLocation, ToleratesBlanksAndALongEnoughFragment) {
  const TextView plain = U"甲方应于 2024 年支付全部价款，逾期按日加收违约金。";
  // The third quote shares a run of 12 characters out of 15, or 80 %, and is cut to that run. The
  // one with 22 characters shares the same 12, about 55 %, and is refused.
  const std::pair<TextView, std::string> cases[] = {
      {U"2024 年", "2024 年"},
      {U"于2024\u3000年\n支付", "于 2024 年支付"},
      {U"支付全部价款，逾期按日加计利息", "支付全部价款，逾期按日加"},
      {U"买受方价款，逾期按日加收违约金", "价款，逾期按日加收违约金"},
      {U"支付全部价款，逾期按日计", ""},                      // 11 characters agree
      {U"支付全部价款，逾期按日加计利息并赔偿一切损失", ""},  // less than 60 %
      {U"\u3000", ""},
  };
  for (const auto& [quote, expected] : cases) {
    EXPECT_EQ(to_utf8(slice(plain, find_quote_span(plain, quote).value_or(Range{}))), expected);
  }
}

TEST(QuoteLocation, PrefersTheNamedBlockAndRefusesToGuess) {
  const std::vector<Text> blocks{U"一、乙方职责如下：", U"", U"（一）按期交付货物并负责安装调试及培训；",
                                 U"（二）按期开票。"};
  // A unique match overrides a wrong or unknown block number, but 按期 stands in two blocks and gets
  // no place. A quote that runs over several blocks is placed on its part in the first.
  const std::tuple<int, TextView, std::optional<Placement>> cases[] = {
      {3, U"按期", Placement{3, {3, 5}}},
      {0, U"开票", Placement{3, {5, 7}}},
      {999, U"开票", Placement{3, {5, 7}}},
      {0, U"按期", std::nullopt},
      {0, U"乙方职责如下：（一）按期交付货物并负责安装调试及培训；", Placement{0, {2, 9}}},
      {0, U"职责如下：\n（二）按期开票。", Placement{0, {4, 9}}},
      {0, U"：别处的话", std::nullopt},
  };
  for (const auto& [named, quote, expected] : cases) {
    EXPECT_EQ(find_issue_placement(blocks, named, quote), expected) << to_utf8(quote);
  }
}

TEST(AnchorIssues, AccountsForEveryIssue) {
  const ReviewIssues issues{{U" B00 ", U" 甲方 ", U"一"}, {U"[b0]", U"甲方", U"二"}, {U"b0", U"甲方", U" "},
                            {U"b0", U"丙方", U"四"},      {U"b０", U"付款", U"五"},  {U"b0", U"甲方", U"六"}};
  const AnchoredIssues result = anchor_issues({U"甲方付款"}, issues, 5);
  using enum Outcome;
  // Outcomes keep the order of the issues. The limit counts issues, not placements: the sixth is
  // over it though just two were placed.
  EXPECT_THAT(result.outcomes, ElementsAre(Placed, Incomplete, Incomplete, NotFound, Placed, OverLimit));
  // The anchor at 付款, position 2, precedes the one at 甲方, position 0.
  EXPECT_THAT(result.anchors,
              ElementsAre(testing::Field(&Anchor::comment, U"五"), testing::Field(&Anchor::comment, U"一")));
}

TEST(AnchorIssues, UnifiesTheLabelsOfAComment) {
  const std::pair<TextView, std::string> cases[] = {
      {U"建议修改 ： 改期\nAIAI修改后文本:三十日", "修改建议：改期\nAI修改后：三十日"},
      {U"AI修改后文本：甲；修改后文本：乙；AIAI修改后：丙", "AI修改后：甲；AI修改后：乙；AI修改后：丙"},
      {U"删除。", "删除。"},
      {U"应当删除：本条", "应当删除：本条"},
  };
  for (const auto& [comment, expected] : cases) EXPECT_EQ(to_utf8(relabel_comment(comment)), expected);
}

TEST(ReviewIssue, KeepsFurtherKeys) {
  for (const char* json :
       {R"([{"block_ref":"b1","quote":"甲","comment":"乙","severity":"mid","page":{"n":2}}])",
        R"([{"block_ref":"","quote":"","comment":"","severity":"致命"}])"}) {
    // Text that fails to parse becomes a null value, so it cannot match the input.
    EXPECT_EQ(dump_json(issues_to_json(issues_from_json(parse_json(json).value_or(Json())))), json);
  }
}

}  // namespace
}  // namespace velmora::review
