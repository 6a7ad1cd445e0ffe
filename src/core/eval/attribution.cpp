/*
 * Turns the logged stages of a run into one verdict on a missed or wrongly masked annotation. A
 * Trail answers overlap questions about one span; why_missed asks them in pipeline order and stops
 * at the first stage without the span, while why_masked looks for the earliest stage that has it.
 * The public functions copy the verdict into an AttributedError, as stage_lost for a miss and as
 * stage_introduced for a false positive. For a constraint the log is not consulted.
 */
#include "core/eval/attribution.h"

#include <array>
#include <map>

namespace velmora::eval {
namespace {

// These must equal the names under which the stages are logged: a name that the log lacks counts
// as a stage without the span, and why_missed would stop there.
constexpr const char* NER_RAW = "ner_raw";
constexpr const char* DECIDED = "after_semantic_decider";
constexpr const char* RULED = "after_result_rules";
constexpr const char* PRE_MERGE = "after_overlap_pre_merge";
constexpr const char* FUSED = "after_range_fusion";
constexpr const char* POST_MERGE = "after_overlap_post_merge";

struct Verdict {
  RootCause cause;
  const char* detail;
  std::optional<std::string> stage;
};

// The way of one span through a run.
class Trail {
public:
  Trail(const StageLog& trace, Range span) : trace_(trace), span_(span) {}

  bool emitted() const { return overlaps_any(span_, trace_.final_spans()); }

  bool stage_has_span(std::string_view name) const {
    const StageLog::Stage* const stage = trace_.stage(name);
    return stage && overlaps_any(span_, stage->spans);
  }

  std::optional<std::string> first_stage_with_span() const {
    for (const auto& stage : trace_.stages()) {
      if (overlaps_any(span_, stage.spans)) return stage.name;
    }
    return std::nullopt;
  }

  // For a span that went into a run of steps and is missing after them, at the stage `last`.
  std::string step_that_lost_it(std::string_view prefix, const char* last) const {
    for (const auto& stage : trace_.stages()) {
      if (stage.name.starts_with(prefix) && !overlaps_any(span_, stage.spans)) return stage.name;
    }
    // Reached when no logged step lacks the span, as when the steps were not logged at all; the
    // fixed stage is named then.
    return last;
  }

private:
  const StageLog& trace_;
  Range span_;
};

// The checks rely on their order, since each is reached only when the span passed those before it.
// A span in ner_raw and after_semantic_decider but not in after_result_rules gives RuleSuppress,
// with the first rule step that lacks it.
Verdict why_missed(const Trail& trail) {
  using enum RootCause;
  if (trail.emitted()) return {Unknown, "marked as FN but final output masks span"};
  if (!trail.stage_has_span(NER_RAW)) return {NerMiss, "span never recognized by NER/regex layer"};
  if (!trail.stage_has_span(DECIDED)) return {SemanticDecider, "semantic decider dropped candidate", DECIDED};
  if (!trail.stage_has_span(RULED)) {
    return {RuleSuppress, "lost during semantic rule steps", trail.step_that_lost_it("rule:", RULED)};
  }
  if (!trail.stage_has_span(PRE_MERGE)) {
    return {Overlap, "removed by pre-merge overlap resolution", PRE_MERGE};
  }
  if (!trail.stage_has_span(FUSED)) {
    return {RangeFusion, "lost during address/org range fusion", trail.step_that_lost_it("merge:", FUSED)};
  }
  if (!trail.stage_has_span(POST_MERGE)) {
    return {Overlap, "removed by post-merge overlap resolution", POST_MERGE};
  }
  return {PostFilter, "recognized through merge but not emitted as replacement", "final"};
}

// Just the earliest stage counts: a span first seen in a "merge:" step is blamed on fusion,
// although later stages hold it too.
Verdict why_masked(const Trail& trail) {
  using enum RootCause;
  if (!trail.emitted()) return {Unknown, "marked as FP but span not masked in final output"};
  const auto stage = trail.first_stage_with_span();
  const std::string name = stage.value_or("");
  if (name == NER_RAW) return {NerFalsePositive, "NER/regex produced masking candidate", stage};
  if (name.starts_with("rule:")) return {RulePromote, "introduced by semantic rule step", stage};
  if (name.starts_with("merge:")) return {RangeFusion, "introduced or expanded by range fusion", stage};
  if (name == PRE_MERGE || name == POST_MERGE) return {Overlap, "survived overlap resolution", stage};
  return {Unknown, "could not attribute FP", stage};
}

}  // namespace

std::string_view error_kind_label(ErrorKind kind) {
  // The labels stand in the order of the enumerators, which serve as indices; at() throws for a
  // value beyond the list.
  constexpr std::array labels{"false_negative", "false_positive", "constraint"};
  return labels.at(static_cast<std::size_t>(kind));
}

std::string_view root_cause_label(RootCause cause) {
  // A new cause needs its label at the same position here, or later causes take a neighbour's
  // label. The returned views point to string literals, so they may be kept.
  constexpr std::array labels{
      "NER_MISS",     "NER_FALSE_POSITIVE", "SEMANTIC_DECIDER", "RULE_SUPPRESS", "RULE_PROMOTE", "OVERLAP",
      "RANGE_FUSION", "POST_FILTER",        "LANG_ROUTE",       "PARA_SPLIT",    "CONSTRAINT",   "UNKNOWN"};
  return labels.at(static_cast<std::size_t>(cause));
}

AttributedError attribute_false_negative(const std::string& case_id, const GoldAnnotation& annotation,
                                         const StageLog& trace) {
  const Range span = annotation.as_span();
  const auto [cause, detail, stage] = why_missed(Trail(trace, span));
  return {case_id, ErrorKind::FalseNegative, cause, annotation.surface, span, detail, stage, std::nullopt};
}

AttributedError attribute_false_positive(const std::string& case_id, const GoldAnnotation& annotation,
                                         const StageLog& trace) {
  const Range span = annotation.as_span();
  const auto [cause, detail, stage] = why_masked(Trail(trace, span));
  return {case_id, ErrorKind::FalsePositive, cause, annotation.surface, span, detail, std::nullopt, stage};
}

AttributedError attribute_error(const std::string& case_id, const GoldAnnotation& annotation,
                                const StageLog& trace, ErrorKind kind) {
  if (kind == ErrorKind::FalseNegative) return attribute_false_negative(case_id, annotation, trace);
  if (kind == ErrorKind::FalsePositive) return attribute_false_positive(case_id, annotation, trace);
  return {
      case_id, kind, RootCause::Constraint, annotation.surface, annotation.as_span(), "constraint violation"};
}

RootCauseCounts summarize_root_causes(const std::vector<AttributedError>& errors) {
  std::map<std::string_view, int> by_label;
  for (const AttributedError& error : errors) ++by_label[root_cause_label(error.root_cause)];
  RootCauseCounts counts(by_label.begin(), by_label.end());
  // The map yields the labels in alphabetical order, and a stable sort keeps that among equals:
  // NER_MISS 2, OVERLAP 2, UNKNOWN 3 comes out as UNKNOWN, NER_MISS, OVERLAP.
  std::ranges::stable_sort(counts, std::greater(), &RootCauseCounts::value_type::second);
  return counts;
}

}  // namespace velmora::eval
