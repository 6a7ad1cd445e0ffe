/*
 * Does the arithmetic on half-open character ranges and the literal search with which gold
 * annotations are placed in a text and compared with predicted ranges.
 */
#include "core/eval/spans.h"

#include "base/error.h"

namespace velmora::eval {

Range char_span(Offset start, Offset end) {
  if (start < 0 || end < start) {
    throw InputError("invalid span: (" + std::to_string(start) + ", " + std::to_string(end) + ")");
  }
  return {start, end};
}

std::optional<Range> intersection(Range a, Range b) {
  const Range shared{std::max(a.start, b.start), std::min(a.end, b.end)};
  return shared.empty() ? std::nullopt : std::optional(shared);
}

// The union is the sum of both lengths less the shared part: 0-4 and 2-6 share 2 of 6 characters,
// which gives 1/3. The early return also keeps two empty ranges from dividing 0 by 0.
double iou(Range a, Range b) {
  const auto shared = intersection(a, b);
  if (!shared) return 0;
  return static_cast<double>(shared->length()) /
         static_cast<double>(a.length() + b.length() - shared->length());
}

std::optional<Range> find_surface_span(TextView text, TextView surface, Offset start_at) {
  const auto start = surface.empty() ? std::nullopt : find(text, surface, start_at);
  if (!start) return std::nullopt;
  return Range{*start, *start + length(surface)};
}

Ranges find_all_surface_spans(TextView text, TextView surface) {
  Ranges spans;
  // Each search resumes at the end of the last hit, so "aa" in "aaaa" gives 0-2 and 2-4 but not
  // 1-3. An empty surface finds nothing and ends the loop at once.
  for (auto span = find_surface_span(text, surface); span;
       span = find_surface_span(text, surface, span->end)) {
    spans.push_back(*span);
  }
  return spans;
}

std::optional<Range> match_gold_to_predicted(Range gold, const Ranges& predicted, double min_iou) {
  const Ranges candidates = iter_overlapping(predicted, gold);
  if (candidates.empty()) return std::nullopt;
  // max needs at least one element, hence the return above. It keeps the first of equals, so the
  // order of `predicted` breaks ties.
  const Range best = std::ranges::max(candidates, {}, [&](Range span) { return iou(gold, span); });
  return iou(gold, best) >= min_iou ? best : candidates.front();
}

Ranges iter_overlapping(const Ranges& spans, Range query) {
  Ranges overlapping;
  std::ranges::copy_if(spans, std::back_inserter(overlapping),
                       [&](Range span) { return span.overlaps(query); });
  return overlapping;
}

}  // namespace velmora::eval
