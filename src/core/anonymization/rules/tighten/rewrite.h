// The frame of a tightening pass.
#pragma once

#include "core/span.h"

namespace velmora::rules {

// Each span of one of `entities` replaced, in its place, by the spans that `change(text, span)` makes of it:
// none, one or several. `change` may also return a plain Span.
template <class Change>
Spans rewritten(TextView text, const Spans& spans, std::initializer_list<Entity> entities, Change change) {
  Spans result;
  result.reserve(spans.size());
  for (const Span& span : spans) {
    if (std::ranges::find(entities, span.entity_type) == entities.end()) {
      result.push_back(span);
    } else {
      append(result, Spans{change(text, span)});
    }
  }
  return result;
}

// The part of `span` at `inner`, which counts from the span's start.
constexpr Span narrowed(const Span& span, Range inner) {
  return span.with_range(inner.shifted(span.start));
}

inline Spans narrowed(const Span& span, const Ranges& inner) {
  Spans parts;
  for (const Range range : inner) parts.push_back(narrowed(span, range));
  return parts;
}

// `range` without any of `characters` at its ends.
constexpr Range trim_range(TextView text, Range range, TextView characters) {
  while (!range.empty() && is_one_of(char_at(text, range.start), characters)) ++range.start;
  while (!range.empty() && is_one_of(char_at(text, range.end - 1), characters)) --range.end;
  return range;
}

}  // namespace velmora::rules
