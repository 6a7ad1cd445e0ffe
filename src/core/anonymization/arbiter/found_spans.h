// Folds what the model found, or typed anew, into the replacements that survived its verdicts.
#pragma once

#include <vector>

#include "core/anonymization/placeholders.h"

namespace velmora::arbiter {

struct Found : Range {
  Tag tag = Tag::Name;
  bool retagged = false;  // it was masked before, so none of it may come out in clear
};
using FoundSpans = std::vector<Found>;

// Every verbatim occurrence of `surface` in `window`, overlapping ones too, moved right by `base`.
Ranges locate_missed(TextView window, Offset base, TextView surface);

// Longest first, a find that touches nothing is added, and one that covers shorter replacements takes their
// place; any other is skipped. A widened replacement keeps its placeholder, unless that also stands for
// another text. `kept` must not overlap; the result is sorted.
Replacements merge_found_spans(TextView text, const Replacements& kept, FoundSpans found, Language language);

}  // namespace velmora::arbiter
