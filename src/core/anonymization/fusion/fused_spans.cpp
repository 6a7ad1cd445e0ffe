/*
 * Cuts each span that meets a fused one down to the pieces left outside it, keeps those pieces
 * that hold a letter or a digit, and then adds the fused spans and sorts.
 */
#include "core/anonymization/fusion/fused_spans.h"

namespace velmora::rules {

Spans with_fused_spans(TextView text, const Spans& spans, const Spans& fused) {
  if (fused.empty()) return spans;
  const Spans covers = sorted_by_position(fused);
  Spans result;
  for (const Span& span : spans) {
    if (!overlaps_any(span, covers)) {
      result.push_back(span);
      continue;
    }
    const auto keep = [&](Range rest) {
      if (std::ranges::any_of(slice(text, rest), is_alnum)) {
        result.push_back(span.with_range(trim_range(text, rest)));
      }
    };
    // The covers come in order of position, so one sweep is enough. The maximum keeps `done` from
    // moving back when a cover ends inside an earlier one.
    Offset done = span.start;
    for (const Span& cover : covers) {
      if (!cover.overlaps(span)) continue;
      keep({done, cover.start});
      done = std::max(done, cover.end);
    }
    keep({done, span.end});
  }
  append(result, fused);
  return sorted_by_position(std::move(result));
}

}  // namespace velmora::rules
