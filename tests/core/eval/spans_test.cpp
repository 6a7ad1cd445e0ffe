/*
 * Checks the span arithmetic behind the scoring: overlap ratio, surface search and matching.
 */
#include "core/eval/spans.h"

#include <gtest/gtest.h>

#include "base/error.h"

namespace velmora::eval {
namespace {

TEST(EvalSpans, MeasuresAndFinds) {
  EXPECT_THROW(char_span(5, 3), InputError);
  EXPECT_THROW(char_span(-1, 2), InputError);
  // Two shared characters out of eight covered: 2 / 8.
  EXPECT_EQ(iou({2, 6}, {4, 10}), 0.25);
  EXPECT_EQ(iou({0, 5}, {5, 8}), 0);
  EXPECT_EQ(find_all_surface_spans(U"甲甲甲甲甲", U"甲甲"), (Ranges{{0, 2}, {2, 4}}));
  EXPECT_EQ(find_all_surface_spans(U"甲", U""), Ranges{});
}

TEST(EvalSpans, MatchesTheBestPredictionOrElseTheFirstThatOverlaps) {
  // {0, 5} and {5, 10} both reach 0.5, and the earlier one wins.
  EXPECT_EQ(match_gold_to_predicted({0, 10}, {{0, 2}, {0, 5}, {5, 10}}), (Range{0, 5}));
  // 0.2 and 0.4 are both too weak, so the first overlap is taken, not the larger.
  EXPECT_EQ(match_gold_to_predicted({0, 10}, {{0, 2}, {0, 4}}), (Range{0, 2}));
  EXPECT_EQ(match_gold_to_predicted({0, 10}, {{10, 12}}), std::nullopt);
}

}  // namespace
}  // namespace velmora::eval
