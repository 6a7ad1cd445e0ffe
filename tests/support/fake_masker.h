#pragma once

#include "core/anonymization/masked_text.h"

namespace velmora::test {

// A masker that puts each placeholder wherever its original stands letter for letter, an earlier entry before
// a later one. The originals of dates, amounts and quantities are not spread, as in the real one.
inline Masker fake_masker(Mapping words) {
  return [words = std::move(words)](const FlatText& source) {
    const TextView text = source.text;
    MaskedText masked;
    for (const MappingEntry& word : words) {
      const std::size_t known = masked.edits.size();
      for (auto at = find(text, word.original); at; at = find(text, word.original, *at + 1)) {
        const Range range{*at, *at + length(word.original)};
        if (!overlaps_any(range, masked.edits)) masked.edits.push_back({range, word.placeholder});
      }
      const auto placeholder = parse_numbered_placeholder(word.placeholder);
      if (!placeholder || masked.edits.size() == known) continue;
      masked.mapping.push_back(word);
      if (placeholder->tag != Tag::Date && placeholder->tag != Tag::Money) {
        masked.originals.add(word.original, word.placeholder);
      }
    }
    std::ranges::sort(masked.edits, {}, &Edit::start);
    masked.text = apply_edits(text, masked.edits);
    return masked;
  };
}

}  // namespace velmora::test
