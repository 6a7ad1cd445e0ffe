#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/edits.h"

namespace velmora {

// The names, short names, addresses and identifiers masked in one document, to be found wherever they stand
// again: in any case and width, and also when blanks pad them (王 磊), but never across a tab,
// nor inside a longer Latin word or number. The cost is linear in the text searched.
class KnownOriginals {
public:
  // `replacement` is what stands for `original`. The first one given for an original holds.
  void add(TextView original, TextView replacement);

  bool empty() const { return replacements_.empty(); }

  // Whether an original of three characters or more is also found where a line ends within it.
  enum class Lines { Apart, Wrapped };

  // The leftmost and longest occurrences, each as the edit that masks it.
  Edits find(TextView text, Lines lines = Lines::Apart) const;

private:
  using Node = std::uint32_t;

  std::optional<Edit> longest_at(TextView text, Offset start, Lines lines) const;

  std::unordered_map<std::uint64_t, Node> edges_;  // a trie: (node, character) to node, from node 0
  std::unordered_map<Node, Text> replacements_;
};

}  // namespace velmora
