// The labels [b0], [b1], … under which the review model sees the blocks of a contract.
#pragma once

#include <optional>

#include "base/text.h"

namespace velmora::review {

// "b3".
Text block_ref_for(std::int64_t index);

// "[b3] " and the text, on one line, so that no contract can begin a line with a label of its own. A location
// such as "第2页" stands between them: "[b3]（第2页）".
Text tagged_block(std::int64_t index, TextView text, TextView location = {});

// 3 for "b3", "[B3]", "【b3】" and "3", and for the first of several: "b3-b5". It may be out of range.
std::optional<std::int64_t> parse_block_index(TextView block_ref);

}  // namespace velmora::review
