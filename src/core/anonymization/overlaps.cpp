/*
 * Places the spans one by one, longest first, in a map that is kept free of overlaps. A span gets
 * the stretches that are still free: all of it when nothing is in the way, else remainders that
 * join a neighbour of the same kind or stand alone. The order of the map then gives the sorted
 * result.
 */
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

// Since placed spans do not overlap, the last one that starts at or before the position is the
// only one that can cover it.
Placed::iterator first_ending_after(Placed& placed, Offset position) {
  const auto next = placed.upper_bound(position);
  return next != placed.begin() && std::prev(next)->second.end > position ? std::prev(next) : next;
}

// For 0–10 with 3–5 and 8–10 placed, the free stretches are 0–3 and 5–8.
Ranges free_stretches(Placed& placed, Range range) {
  Ranges free;
  for (auto it = first_ending_after(placed, range.start); it != placed.end() && it->first < range.end; ++it) {
    if (range.start < it->first) free.push_back({range.start, it->first});
    range.start = it->second.end;
  }
  if (!range.empty()) free.push_back(range);
  return free;
}

void place_remainder(TextView text, Placed& placed, const Span& loser, Range remainder) {
  const Range words = without_punctuation_at_ends(text, remainder);
  // A remainder of punctuation alone is not worth a placeholder and stays readable.
  if (words.empty()) return;
  Span joined = loser.with_range(remainder);
  for (const Offset beside : {remainder.start - 1, remainder.end}) {
    // The remainder ended here within the loser, so a placed span must cover this position, and
    // the lookup below cannot miss.
    if (!loser.covers({beside, beside + 1})) continue;
    const auto winner = first_ending_after(placed, beside);
    if (!winner->second.is(loser.entity_type)) continue;
    // A winner at 5–20 and a loser at 0–10 of the same kind leave 0–5 and become one span, 0–20.
    // The winner is erased because its key, the start, may change.
    joined.start = std::min(joined.start, winner->second.start);
    joined.end = std::max(joined.end, winner->second.end);
    joined.score = std::max(joined.score, winner->second.score);
    placed.erase(winner);
  }
  // Without a join the punctuation at the ends is cut off; with one it is kept, as it may lie
  // inside the joined span.
  if (joined.range() == remainder) joined = loser.with_range(words);
  placed.emplace(joined.start, joined);
}

void place(TextView text, Placed& placed, const Span& span) {
  for (const Range free : free_stretches(placed, span)) {
    if (free == span.range()) {
      placed.emplace(span.start, span);
    } else {
      place_remainder(text, placed, span, free);
    }
  }
}

}  // namespace

Spans resolve_overlaps(TextView text, const Spans& spans) {
  Spans ranked = transformed(spans, [&](const Span& span) {
    return span.with_range(
        trim_range(text, {std::max<Offset>(span.start, 0), std::min(span.end, length(text))}));
  });
  // Negating both puts the longest and then the highest score first. Full ties keep their input
  // order, and an equal span that comes later finds no free stretch.
  std::ranges::stable_sort(ranked, {},
                           [](const Span& span) { return std::pair(-span.length(), -span.score); });

  Placed placed;
  for (const Span& span : ranked) place(text, placed, span);
  Spans resolved;
  for (const auto& [start, span] : placed) resolved.push_back(span);
  return resolved;
}

}  // namespace velmora
