/*
 * Finds a passage regardless of white space in the searched text, and answers in offsets of the
 * original. The passage itself must come without white space, or it cannot match.
 */
#pragma once

#include <optional>
#include <vector>

#include "base/text.h"

namespace velmora::review {

// A text without its white space, and where each character stood.
struct CompactText {
  Text text;
  std::vector<Offset> to_plain;

  explicit CompactText(TextView plain) {
    for (Offset at = 0; at < length(plain); ++at) {
      if (is_space(plain[at])) continue;
      text += plain[at];
      to_plain.push_back(at);
    }
  }

  // The count must be at least 1. For "a b c", to_plain is 0, 2, 4, and span(1, 2) gives 2 to 5.
  Range span(Offset start, Offset count) const { return {to_plain[start], to_plain[start + count - 1] + 1}; }

  std::optional<Range> span_of(TextView part) const {
    const auto start = part.empty() ? std::nullopt : find(TextView(text), part);
    return start ? std::optional(span(*start, length(part))) : std::nullopt;
  }
};

}  // namespace velmora::review
