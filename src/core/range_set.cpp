/*
 * Merges ranges into a sorted list with gaps between them, so starts and ends both rise and a
 * binary search can answer an overlap test.
 */
#include "core/range_set.h"

namespace velmora {

RangeSet::RangeSet(Ranges ranges) {
  std::ranges::sort(ranges);
  for (const Range range : ranges) {
    if (!ranges_.empty() && range.start <= ranges_.back().end) {
      ranges_.back().end = std::max(ranges_.back().end, range.end);
    } else {
      ranges_.push_back(range);
    }
  }
}

bool RangeSet::overlaps(Range range) const {
  // The first range that ends after `range.start`; if this one does not overlap, later ones start
  // even further on.
  const auto next = std::ranges::upper_bound(ranges_, range.start, {}, &Range::end);
  return next != ranges_.end() && next->overlaps(range);
}

}  // namespace velmora
