// Where the passage lies that an opinion quotes. A model adds and drops white space, and its quote may begin
// early or run on.
#pragma once

#include <optional>
#include <vector>

#include "base/text.h"

namespace velmora::review {

// The first occurrence of the quote as it is; else with white space aside; else of its longest beginning or
// end, down to 60 % of it and never below 12 characters.
std::optional<Range> find_quote_span(TextView plain, TextView quote);

struct Placement {
  std::size_t block = 0;
  Range range;  // in the block's text

  friend bool operator==(const Placement&, const Placement&) = default;
};

// In the block that the opinion names, which may be out of range; else in the only other block that holds the
// quote. A quote that runs on from the named block into the next is placed on its leading part.
std::optional<Placement> find_issue_placement(const std::vector<Text>& blocks, std::int64_t preferred,
                                              TextView quote);

}  // namespace velmora::review
