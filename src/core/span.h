// A span is a finding: a range of a text that holds something sensitive. Passes map spans to spans, and
// these are the few words that they all share.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace velmora {

enum class Language { Zh, En };

// Zh for "zh", "cn" and "chinese", trimmed and in any case; En for all else.
Language language_from_name(std::string_view name);
std::string_view language_name(Language language);

enum class Entity {
  Person,
  Organization,
  Location,
  Gpe,
  Nrp,  // contract and licence codes
  DateTime,
  Money,
  Percent,
  EmailAddress,
  PhoneNumber,
  Url,
  CreditCard,
  CvvCode,
  BankAccount,
  UsBankNumber,
  ChinaIdCard,
  ChinaUscc,
  PassportNumber,
  UsPassport,
  UsDriverLicense,
  SocialAccount,
};

// The labels of files and reports: "PERSON", "DATE_TIME".
std::string_view entity_label(Entity entity);
std::optional<Entity> entity_from_label(std::string_view label);

// Span{{start, end}, Entity::Money, 0.9}. It passes wherever a Range is asked for.
struct Span : Range {
  Entity entity_type = Entity::Person;
  double score = 0;

  constexpr Range range() const { return {start, end}; }
  template <class... Entities>
  constexpr bool is(Entities... entities) const {
    return ((entity_type == entities) || ...);
  }
  // Copies that differ in one respect.
  constexpr Span with_range(Range range) const { return {range, entity_type, score}; }
  constexpr Span with_entity(Entity entity) const { return {range(), entity, score}; }
  friend constexpr bool operator==(const Span&, const Span&) = default;
};
using Spans = std::vector<Span>;

template <class Predicate>
Spans without(Spans spans, Predicate unwanted) {
  std::erase_if(spans, unwanted);
  return spans;
}

// Each span replaced by what `change` makes of it.
template <class Change>
Spans transformed(Spans spans, Change change) {
  for (Span& span : spans) span = change(span);
  return spans;
}

inline void append(Spans& spans, const Spans& more) {
  spans.insert(spans.end(), more.begin(), more.end());
}

// Stable, by start and then by end.
Spans sorted_by_position(Spans spans);

// For lists of ranges, spans or anything else that is a Range.
template <class List>
bool overlaps_any(Range range, const List& others) {
  return std::ranges::any_of(others, [&](Range other) { return other.overlaps(range); });
}
template <class List>
bool covered_by_any(Range range, const List& others) {
  return std::ranges::any_of(others, [&](Range other) { return other.covers(range); });
}

}  // namespace velmora
