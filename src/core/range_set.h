#pragma once

#include "base/text.h"

namespace velmora {

// The union of ranges, for testing many others against: each test takes logarithmic time.
class RangeSet {
public:
  // In any order. Those that overlap or touch become one.
  explicit RangeSet(Ranges ranges);

  bool overlaps(Range range) const;

private:
  Ranges ranges_;
};

}  // namespace velmora
