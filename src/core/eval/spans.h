// Measuring with ranges: how far two agree, and where a literal text stands. All pure.
#pragma once

#include <optional>

#include "base/text.h"

namespace velmora::eval {

// Throws InputError when `start` is negative or `end` lies before it.
Range char_span(Offset start, Offset end);

// Nothing when the two share no character.
std::optional<Range> intersection(Range a, Range b);
// Intersection over union, from 0 to 1.
double iou(Range a, Range b);

// Nothing for an empty surface.
std::optional<Range> find_surface_span(TextView text, TextView surface, Offset start_at = 0);
// From left to right, without overlaps.
Ranges find_all_surface_spans(TextView text, TextView surface);

// The ranges of replacements, edits or spans, in their order. Throws as char_span does.
template <class List>
Ranges spans_from_replacements(const List& replacements) {
  Ranges spans;
  for (const Range range : replacements) spans.push_back(char_span(range.start, range.end));
  return spans;
}

// The earliest of the best predictions when it reaches `min_iou`, else the first that overlaps `gold` at all.
std::optional<Range> match_gold_to_predicted(Range gold, const Ranges& predicted, double min_iou = 0.5);

Ranges iter_overlapping(const Ranges& spans, Range query);

}  // namespace velmora::eval
