/*
 * Checks the widening of short quotes to whole sentences, first within one block and then across a
 * list of blocks, where a sentence may run on into the next.
 */
#include "doc/review/quote_widening.h"

#include <gtest/gtest.h>

namespace velmora::review {
namespace {

TEST(QuoteWidening, TakesTheSentenceOrAllOfANumberedClause) {
  const struct {
    TextView quote, block;
    std::string expected;
  } cases[] = {
      {U"应付款", U"前言；甲方应付款。乙方收款。", "甲方应付款。"},
      {U"甲方应付款。", U"甲方应\n付款。乙方收款。", "甲方应\n付款。"},
      {U"十日内付款", U"第三条 付款。乙方应在十日内付款。", "第三条 付款。乙方应在十日内付款。"},
      {U"乙方应在收货后十日内付清余款", U"一、付款。乙方应在收货后十日内付清全款。",
       "乙方应在收货后十日内付清全款。"},
      {U" 乙方应在收货后十日内付款 ", U"乙方应在收货后十日内付清全款。", "乙方应在收货后十日内付款"},
      {U" ", U"甲方应付款。", ""},
  };
  for (const auto& [quote, block, expected] : cases) {
    EXPECT_EQ(to_utf8(expand_quote_to_sentence(quote, block)), expected);
  }
}

TEST(QuoteWidening, FindsTheBlockAndFollowsASentenceIntoTheNext) {
  const std::vector<Text> blocks = {U"首期：乙方应在收到发票之日起十日内付款。",
                                    U"尾款：乙方应在收到发票之日起十日内", U"付清。逾期另计。",
                                    U"保证金由丙方在验收合格后三十日内", U"第二条 退还。"};
  // Two blocks share the quoted words, so the reference decides, and an unknown one falls back to
  // the first match. The 丙方 sentence stops at its block because a new clause follows.
  const std::pair<ReviewIssue, std::string> cases[] = {
      {{U" B01 ", U"乙方应在收到发票之日起十日"}, "尾款：乙方应在收到发票之日起十日内付清。"},
      {{U"b9", U"乙方应在收到发票之日起十日"}, "首期：乙方应在收到发票之日起十日内付款。"},
      {{U"", U"丙方在验收合格后三十日内"}, "保证金由丙方在验收合格后三十日内"},
      {{U"b0", U"十日内付款"}, "十日内付款"},
      {{U"b0", U"乙方应在收到发票之日起十个月内"}, "乙方应在收到发票之日起十个月内"},
  };
  for (const auto& [issue, expected] : cases) {
    const ReviewIssue widened = expand_issue_quotes_with_blocks({issue}, blocks).at(0);
    EXPECT_EQ(to_utf8(widened.quote), expected);
    // The reference stays as given, even when the quote was found in another block.
    EXPECT_EQ(widened.block_ref, issue.block_ref);
  }
}

}  // namespace
}  // namespace velmora::review
