// Gives out the placeholders of one document.
#pragma once

#include <map>
#include <utility>

#include "core/anonymization/placeholders.h"

namespace velmora {

// The numbers in use in one document: those of its replacements, and those of any text in it that already
// looks like a placeholder, with which ours must not collide.
class Numbering {
public:
  Numbering(TextView text, const Replacements& replacements, Language language);

  // A new placeholder, above the highest of its tag.
  Text next(Tag tag);
  // The placeholder that `original` has under this tag; a new one when it has none.
  Text placeholder_for(Tag tag, TextView original);
  // Our placeholders with this tag have the numbers from the first to the last; there are none when the last
  // is the smaller.
  std::int64_t first_number(Tag tag) const;
  std::int64_t last_number(Tag tag) const;

private:
  Language language_;
  std::map<Tag, std::int64_t> highest_in_source_;
  std::map<Tag, std::int64_t> highest_;
  std::map<std::pair<Tag, Text>, Text> by_value_;
};

// `spans` are those of the whole document, sorted and not overlapping. One original has one tag, that of its
// first occurrence, and one placeholder; all the names of one person share theirs, as do those of the
// standards workgroup.
Replacements number_spans(TextView text, const Spans& spans, Language language);

}  // namespace velmora
