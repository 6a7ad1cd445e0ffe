// Where a match lies in the text, when the pattern saw only a window of it or saw it without white space.
#pragma once

#include "base/regex.h"

namespace velmora::rules {

// The matches within `reach` characters of `range`, as ranges of the whole text.
Ranges matches_near(const Regex& pattern, TextView text, Range range, Offset reach);

// A range of compact(frag), which must lie within it and not be empty, as a range of `frag`.
Range uncompacted(TextView frag, Range compact_range);

}  // namespace velmora::rules
