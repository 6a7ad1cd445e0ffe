/*
 * Replays made-up pipeline histories and checks which stage gets the blame for an error. A history
 * is a string of ten marks, turned by trace_of into a StageLog with nine recorded stages and the
 * final spans. The table then pairs each history with the cause and stage that attribute_error
 * must report, and a last test covers the counting of causes.
 */
#include "core/eval/attribution.h"

#include <gtest/gtest.h>

namespace velmora::eval {
namespace {

constexpr std::array STAGES{"ner_raw", "after_semantic_decider", "rule:a",
                            "rule:b",  "after_result_rules",     "after_overlap_pre_merge",
                            "merge:a", "after_range_fusion",     "after_overlap_post_merge"};

// `held` has a character for each stage and one for the output: x where the span is held.
StageLog trace_of(std::string_view held) {
  // The tests ask about {2, 4}. The span {3, 9} shares one character with it and so holds it; {4,
  // 9} only touches its end and does not.
  const auto spans = [](char mark) { return mark == 'x' ? Spans{{{3, 9}}} : Spans{{{4, 9}}}; };
  StageLog trace;
  for (std::size_t i = 0; i < STAGES.size(); ++i) trace.record(STAGES[i], spans(held[i]));
  trace.set_final_spans(spans(held.back()));
  return trace;
}

TEST(Attribution, NamesTheStageThatLostOrIntroducedASpan) {
  using enum ErrorKind;
  // When a span is lost twice, the last loss counts: "xx.xx....." drops out at rule:a, returns at
  // rule:b and is blamed on after_overlap_pre_merge. A false positive is blamed on the stage where
  // it first appears.
  const std::tuple<ErrorKind, const char*, const char*, const char*> cases[] = {
      {FalseNegative, "..........", "NER_MISS", ""},
      {FalseNegative, "x.........", "SEMANTIC_DECIDER", "after_semantic_decider"},
      {FalseNegative, "xxx.......", "RULE_SUPPRESS", "rule:b"},
      {FalseNegative, "xxxx......", "RULE_SUPPRESS", "after_result_rules"},
      {FalseNegative, "xx.xx.....", "OVERLAP", "after_overlap_pre_merge"},
      {FalseNegative, "xxxxxx....", "RANGE_FUSION", "merge:a"},
      {FalseNegative, "xxxxxxx...", "RANGE_FUSION", "after_range_fusion"},
      {FalseNegative, "xxxxxx.x..", "OVERLAP", "after_overlap_post_merge"},
      {FalseNegative, "xxxxxxxxx.", "POST_FILTER", "final"},
      {FalseNegative, "xxxxxxxxxx", "UNKNOWN", ""},
      {FalsePositive, "xxxxxxxxxx", "NER_FALSE_POSITIVE", "ner_raw"},
      {FalsePositive, "...xxxxxxx", "RULE_PROMOTE", "rule:b"},
      {FalsePositive, "....xxxxxx", "UNKNOWN", "after_result_rules"},
      {FalsePositive, ".....xxxxx", "OVERLAP", "after_overlap_pre_merge"},
      {FalsePositive, "......xxxx", "RANGE_FUSION", "merge:a"},
      {FalsePositive, ".........x", "UNKNOWN", ""},
      {FalsePositive, "xxxxxxxxx.", "UNKNOWN", ""},
      {Constraint, "xxxxxxxxxx", "CONSTRAINT", ""},
  };
  for (const auto& [kind, held, cause, stage] : cases) {
    const AttributedError error = attribute_error("a", {2, 4}, trace_of(held), kind);
    EXPECT_EQ(root_cause_label(error.root_cause), cause) << held;
    EXPECT_EQ((kind == FalseNegative ? error.stage_lost : error.stage_introduced).value_or(""), stage)
        << held;
  }
}

TEST(Attribution, CountsCausesWithTheCommonestFirst) {
  using enum RootCause;
  std::vector<AttributedError> errors;
  for (const RootCause cause : {Overlap, Unknown, NerMiss, Unknown}) errors.push_back({.root_cause = cause});
  // Equal counts do not keep the order of input: Overlap went in first but comes out after
  // NER_MISS.
  EXPECT_EQ(summarize_root_causes(errors),
            (RootCauseCounts{{"UNKNOWN", 2}, {"NER_MISS", 1}, {"OVERLAP", 1}}));
}

}  // namespace
}  // namespace velmora::eval
