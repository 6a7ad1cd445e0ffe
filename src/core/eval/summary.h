// An evaluation as plain text. None of these ends with a line feed.
#pragma once

#include "core/eval/runner.h"

namespace velmora::eval {

// The scores, the root causes, the comparison and the failed cases.
std::string format_summary(const EvalReport& report);

// The share of the sensitive spans that is hidden, in all and by entity, and of the harmless text that is
// masked.
std::string format_coverage(const CorpusMetrics& metrics);

// A line for each error, with its stage and context, grouped by kind and entity:
//   MISS PERSON lease NER_MISS: 出租人：⟦欧阳建国⟧，男 => 欧阳[姓名1]
// KEEP marks a broken "keep" annotation, OVER other harmless text that was masked, and RULE a broken
// constraint.
std::string format_findings(const CorpusMetrics& metrics);

}  // namespace velmora::eval
