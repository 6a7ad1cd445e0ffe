/*
 * Adds up spans and times by stage name in a plain vector, which keeps the order of first
 * appearance at the cost of a linear search.
 */
#include "core/anonymization/stage_log.h"

namespace velmora {

void StageLog::record(std::string_view name, const Spans& spans, Offset base, Duration time) {
  auto stage = std::ranges::find(stages_, name, &Stage::name);
  // Growth may move the vector, so the iterator is taken anew from insert.
  if (stage == stages_.end()) stage = stages_.insert(stage, Stage{std::string(name)});
  stage->time += time;
  if (detail_ == Detail::Times) return;
  for (const Span& span : spans) stage->spans.push_back(span.with_range(span.shifted(base)));
}

const StageLog::Stage* StageLog::stage(std::string_view name) const {
  const auto found = std::ranges::find(stages_, name, &Stage::name);
  return found == stages_.end() ? nullptr : &*found;
}

}  // namespace velmora
