// Explains a detection error by the stage of the pipeline that caused it. A stage holds an annotation when
// any of its spans overlaps it; a stage that the log lacks holds nothing. All pure; an annotation with
// impossible offsets throws InputError.
#pragma once

#include <string_view>
#include <utility>

#include "core/anonymization/stage_log.h"
#include "core/eval/truth_sheet.h"

namespace velmora::eval {

enum class ErrorKind { FalseNegative, FalsePositive, Constraint };

enum class RootCause {
  NerMiss,
  NerFalsePositive,
  SemanticDecider,
  RuleSuppress,
  RulePromote,
  Overlap,
  RangeFusion,
  PostFilter,
  LangRoute,
  ParaSplit,
  Constraint,
  Unknown,
};

// The labels of files and reports: "false_negative", "NER_MISS".
std::string_view error_kind_label(ErrorKind kind);
std::string_view root_cause_label(RootCause cause);

struct AttributedError {
  std::string case_id;
  ErrorKind kind = ErrorKind::Constraint;
  RootCause root_cause = RootCause::Unknown;
  Text surface;
  Range span;
  std::string detail;
  std::optional<std::string> stage_lost;
  std::optional<std::string> stage_introduced;

  friend bool operator==(const AttributedError&, const AttributedError&) = default;
};

// Names the first step across which the annotation disappeared.
AttributedError attribute_false_negative(const std::string& case_id, const GoldAnnotation& annotation,
                                         const StageLog& trace);
// Names the first stage that held the annotation.
AttributedError attribute_false_positive(const std::string& case_id, const GoldAnnotation& annotation,
                                         const StageLog& trace);
AttributedError attribute_error(const std::string& case_id, const GoldAnnotation& annotation,
                                const StageLog& trace, ErrorKind kind);

// The commonest first, and equal counts in the order of their labels.
using RootCauseCounts = std::vector<std::pair<std::string_view, int>>;
RootCauseCounts summarize_root_causes(const std::vector<AttributedError>& errors);

}  // namespace velmora::eval
