// A language model's second opinion on the replacements of a document. It may release a name, place or date,
// give it another tag, widen it, or add what the detectors missed. Identifiers and amounts are never its to
// judge, and wherever it fails the rule-based result stands.
#pragma once

#include <string>
#include <vector>

#include "base/progress.h"
#include "core/anonymization/arbiter/segment_judge.h"
#include "core/anonymization/placeholders.h"

namespace velmora::arbiter {

// Whether the placeholder's tag marks a structured value, which is kept without asking.
bool bypasses_llm(TextView placeholder);

// The common word of the text that holds `position`. May be empty, and then no word is known.
using WordAt = std::function<Range(Offset position)>;

// One call for each chunk that holds something to judge. A newly found entity is masked wherever it stands in
// `text`, but one of two characters not where it is a piece of a longer word (高峰 in 高峰期). `spans` are
// sorted and do not overlap, and so is the result.
Replacements filter_replacement_spans(SegmentJudge& judge, TextView text, const Replacements& spans,
                                      Language language, const Progress& progress = {},
                                      const WordAt& word_at = {});

struct Arbitration {
  Replacements replacements;
  std::vector<std::string> warnings;  // in Chinese, when the model was to take part and did not
};

// The arbiter's part in one job, with nothing remembered from earlier jobs. It makes no request unless
// `config` is usable.
Arbitration arbitrate(const ModelArbiterConfig& config, TextView text, const Replacements& spans,
                      Language language, const Progress& progress = {}, const WordAt& word_at = {});

}  // namespace velmora::arbiter
