/*
 * Ties blocks of contract text to short labels and back: tagged_block writes the label in front of
 * a block, and parse_block_index recovers the index from what a reply quotes.
 */
#include "doc/review/clause_tags.h"

#include "base/regex.h"
#include "doc/review/paragraph_text.h"

namespace velmora::review {
namespace {

// A bare number must stand alone: 3.2 is a clause of the contract.
const Regex RE_BLOCK_LABEL{UR"((?i)[\[【]?\s*(?|b\s*(\d+)|(\d+)\s*[\]】]?$))"};
const Regex RE_LINE_BREAK{UR"(\R)"};

}  // namespace

Text block_ref_for(std::int64_t index) {
  return U"b" + integer_text(index);
}

Text tagged_block(std::int64_t index, TextView text, TextView location) {
  const Text line = join_wrapped_text(RE_LINE_BREAK.replace(text, U"\n"), {});
  const Text label = concat(U"[", block_ref_for(index), U"]");
  return location.empty() ? concat(label, U" ", line) : concat(label, U"（", location, U"）", line);
}

std::optional<std::int64_t> parse_block_index(TextView block_ref) {
  const Match label = RE_BLOCK_LABEL.match(trim(block_ref));
  // Both alternatives of the pattern capture into group 1, so "b3" and "3" are read alike.
  return label ? parse_integer(label.text(1)) : std::nullopt;
}

}  // namespace velmora::review
