#include "core/anonymization/overlaps.h"

#include <map>

namespace velmora {
namespace {

using Placed = std::map<Offset, Span>;  // by start

Range without_punctuation_at_ends(TextView text, Range range) {
  while (!range.empty() && !is_alnum(char_at(text, range.start))) ++range.start;
  while (!range.empty() && !is_alnum(char_at(text, range.end - 1))) --range.end;
  return range;
}

Placed::iterator first_ending_after(Placed& placed, Offset position) {
  const auto next = placed.upper_bound(position);
  return next != placed.begin() && std::prev(next)->second.end > position ? std::prev(next) : next;
}

// Places what is still free of `span`. Whatever it meets is at least as long, so that is one stretch at most.
void place(TextView text, Placed& placed, Span span) {
  Range free = span;
  Spans kin;
  for (auto it = first_ending_after(placed, span.start); it != placed.end() && it->first < span.end; ++it) {
    const Span& winner = it->second;
    if (winner.start <= free.start) {
      free.start = winner.end;
    } else if (winner.end >= free.end) {
      free.end = std::min(free.end, winner.start);
    } else {
      // Only the remainder of an earlier loser can lie inside. It gives way.
      kin.push_back(winner);
      continue;
    }
    if (winner.is(span.entity_type)) kin.push_back(winner);
  }
  if (free.empty()) return;
  if (free != span.range() && without_punctuation_at_ends(text, free).empty()) return;
  if (free != span.range() && kin.empty()) free = without_punctuation_at_ends(text, free);

  for (const Span& other : kin) {
    placed.erase(other.start);
    free = {std::min(free.start, other.start), std::max(free.end, other.end)};
    span.score = std::max(span.score, other.score);
  }
  placed.emplace(free.start, span.with_range(free));
}

}  // namespace

Spans resolve_overlaps(TextView text, const Spans& spans) {
  Spans ranked = transformed(spans, [&](const Span& span) {
    return span.with_range(
        trim_range(text, {std::max<Offset>(span.start, 0), std::min(span.end, length(text))}));
  });
  std::ranges::stable_sort(ranked, {},
                           [](const Span& span) { return std::pair(-span.length(), -span.score); });

  Placed placed;
  for (const Span& span : ranked) place(text, placed, span);
  Spans resolved;
  for (const auto& [start, span] : placed) resolved.push_back(span);
  return resolved;
}

}  // namespace velmora
