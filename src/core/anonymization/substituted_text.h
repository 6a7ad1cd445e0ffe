#pragma once

#include "core/anonymization/placeholders.h"

namespace velmora {

// A source with its placeholders put in, which remembers where each stands. The passes on masked text read
// it, and answer in offsets of the source.
class SubstitutedText {
public:
  // Views `source`. Throws std::logic_error when the replacements overlap or leave the source.
  SubstitutedText(TextView source, Replacements replacements);

  TextView source() const { return source_; }
  TextView text() const { return text_; }
  // In the order of the source.
  const Replacements& replacements() const { return replacements_; }

  // From the source to the text, and back. An offset inside an original or a placeholder moves to its end.
  Range text_range(Range in_source) const;
  Range source_range(Range in_text) const;

private:
  TextView source_;
  Text text_;
  Replacements replacements_;
  Ranges placeholders_;  // where each replacement stands in the text
};

}  // namespace velmora
