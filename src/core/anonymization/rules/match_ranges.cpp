/*
 * Turns offsets that were found in a window, or in a copy without white space, back into offsets
 * of the source.
 */
#include "core/anonymization/rules/match_ranges.h"

namespace velmora::rules {

Ranges matches_near(const Regex& pattern, TextView text, Range range, Offset reach) {
  // The window is cut at the start of the text, so matches are shifted by this clamped origin.
  const Offset origin = std::max<Offset>(range.start - reach, 0);
  Ranges matches = pattern.find_ranges(slice(text, origin, range.end + reach));
  for (Range& match : matches) match = match.shifted(origin);
  return matches;
}

Range uncompacted(TextView frag, Range compact_range) {
  std::vector<Offset> positions;
  for (Offset i = 0; i < length(frag); ++i) {
    if (!is_space(frag[i])) positions.push_back(i);
  }
  // Looks up the last character and adds one, since the end may lie past the table: 0 to 2 of "a
  // b" becomes 0 to 3.
  return {positions.at(compact_range.start), positions.at(compact_range.end - 1) + 1};
}

}  // namespace velmora::rules
