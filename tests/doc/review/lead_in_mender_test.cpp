/*
 * Checks the mending of issues that quote just the introduction of a list: the quote is extended
 * by the items, and a generic demand for detail is dropped if the list already gives it.
 */
#include "doc/review/lead_in_mender.h"

#include <gtest/gtest.h>

namespace velmora::review {
namespace {

TEST(LeadInMender, AnOpinionOnAnIntroductionQuotesItsList) {
  // The list of b0 runs over the blank block and ends before 2.2. A reference to b1 is corrected
  // to b0, where the quoted words stand.
  const std::vector<Text> texts = {U"甲方应履行如下职责：", U"（一）经营；", U" ",        U"2)预算。",
                                   U"2.2 乙方义务如下",     U"1、交货。",    U"1）验收。"};
  const std::pair<ReviewIssue, std::string> cases[] = {
      {{U"b1", U"如下职责："}, "b0 如下职责：（一）经营；2)预算。"},
      {{U"b99999999999999999999", U"甲方"}, "b0 甲方（一）经营；2)预算。"},
      {{U"[b0]", U"并无此句"}, "b0 甲方应履行如下职责：（一）经营；2)预算。"},
      {{U"b1", U"经营"}, "b1 经营"},
      {{U"b4", U"义务如下"}, "b4 义务如下"},
  };
  for (const auto& [issue, expected] : cases) {
    const ReviewIssue mended = refine_list_intro_issues({issue}, texts).at(0);
    EXPECT_EQ(to_utf8(concat(mended.block_ref, U" ", mended.quote)), expected);
  }
}

TEST(LeadInMender, DropsOnlyAGenericOpinionThatARealListAnswers) {
  // An item has 3 + 17 = 20 characters. The second list is one character shorter in all, 39
  // against 40, and that is enough to keep the opinion.
  const Text item = U"（一）" + Text(17, U'事');
  const std::vector<Text> texts = {U"经理履行下列职责：", item, item,
                                   U"监事履行以下职责：", item, item.substr(0, 19)};
  const Text generic = U"建议明确总经理的职责范围";
  const std::pair<ReviewIssue, bool> cases[] = {
      {{U"b0", U"下列职责", generic}, true},
      {{U"b0", U"下列职责", U"建议明确第2项的职责范围"}, false},
      {{U"b0", U"下列职责", U"缺少任期"}, false},
      {{U"b3", U"以下职责", generic}, false},
      {{U"", U"履行如下职责：1、经营；2、财务", generic}, true},
      {{U"", U"履行如下职责：一、经营；二、财务", generic}, false},
  };
  for (const auto& [issue, dropped] : cases) {
    EXPECT_EQ(refine_list_intro_issues({issue}, texts).empty(), dropped) << issue_to_json(issue);
  }
}

}  // namespace
}  // namespace velmora::review
