// Numbered placeholders: [姓名1], or [NAME1] in English.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/regex.h"
#include "core/span.h"

namespace velmora {

enum class Tag {
  Name,
  Org,
  Address,
  Date,
  Money,
  Percent,
  Phone,
  Email,
  Url,
  Card,
  BankAccount,
  CardCvv,
  IdCard,
  Passport,
  DriverLicense,
  Registration,
  License,
  Social,
  Product,  // only the arbiter finds these
};

Tag tag_of(Entity entity);
// 姓名 or NAME.
TextView tag_word(Tag tag, Language language);
// From its word in either language.
std::optional<Tag> tag_from_word(TextView word);

struct Placeholder {
  Tag tag = Tag::Name;
  std::int64_t number = 0;

  friend auto operator<=>(const Placeholder&, const Placeholder&) = default;
};

// One of our placeholders in either language. Group 1 is the tag's word, group 2 the number.
extern const Regex RE_ANY_NUMBERED_PLACEHOLDER;

Text format_numbered_placeholder(Tag tag, std::int64_t number, Language language);
// Nothing unless `text` is exactly one placeholder.
std::optional<Placeholder> parse_numbered_placeholder(TextView text);
// The highest number that `tag` has in `text`, in either language; 0 when it has none.
std::int64_t max_placeholder_index_for_tag(TextView text, Tag tag);

// A range of the source and the placeholder that is to stand there.
struct Replacement : Range {
  Text placeholder;

  friend bool operator==(const Replacement&, const Replacement&) = default;
};
using Replacements = std::vector<Replacement>;

struct MappingEntry {
  Text placeholder;
  Text original;

  friend bool operator==(const MappingEntry&, const MappingEntry&) = default;
};
using Mapping = std::vector<MappingEntry>;

// Two originals are the same, and share a placeholder, when their keys are equal: white space and case aside.
Text normalized_value_key(TextView value);

}  // namespace velmora
