#pragma once

#include <vector>

#include "base/text.h"

namespace velmora {

// Puts `text` in the place of a range of the source. An empty range inserts.
struct Edit : Range {
  Text text;

  friend bool operator==(const Edit&, const Edit&) = default;
};

// In the order of the source, and not overlapping.
using Edits = std::vector<Edit>;

// Throws std::logic_error when the edits are out of order, overlap or leave the source.
Text apply_edits(TextView source, const Edits& edits);

}  // namespace velmora
