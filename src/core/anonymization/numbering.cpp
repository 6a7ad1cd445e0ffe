/*
 * Numbering keeps two counts for each tag, the highest number found in the source and the highest
 * in use, and remembers which original has which placeholder. number_spans drops blank spans,
 * settles one entity for each value, groups the names of persons, and then asks for placeholders
 * in the order of the spans, so that new numbers rise with first occurrence.
 */
#include "core/anonymization/numbering.h"

#include <set>
#include <unordered_map>

#include "core/anonymization/rules/standards_body_party.h"
#include "core/name_grouping.h"

namespace velmora {
namespace {

// No document has this many values of one tag. Our numbers begin at the first gap of this size, so that a
// [姓名999999999] in the source does not push them out of what a placeholder can hold.
constexpr std::int64_t ROOM_FOR_NUMBERS = 10'000'000;

std::map<Tag, std::int64_t> highest_look_alikes(TextView text) {
  std::set<Placeholder> found;
  for (const Range range : RE_ANY_NUMBERED_PLACEHOLDER.find_ranges(text)) {
    // value() throws on an empty result, so the pattern must not match anything that the parser
    // refuses.
    found.insert(parse_numbered_placeholder(slice(text, range)).value());
  }
  std::map<Tag, std::int64_t> highest;
  // The set has to yield the numbers of a tag in rising order. With 1, 2, 7 and 999999999 the
  // highest stays 7, and ours begin at 8. If the huge number stands alone, the entry remains 0 and
  // ours begin at 1.
  for (const auto [tag, number] : found) {
    if (number - highest[tag] <= ROOM_FOR_NUMBERS) highest[tag] = number;
  }
  return highest;
}

// Originals with one key share a placeholder.
Text identity_key(TextView original) {
  const auto party = rules::standards_body_party_canonical_org_key_from_span_text(original);
  return party ? Text(*party) : normalized_value_key(original);
}

// Each span with the entity that its value had where it first stood.
Spans with_first_entities(TextView text, const Spans& spans) {
  // Placeholders are looked up by tag and key together, so a value detected once as a person and
  // once as an organisation would otherwise get two.
  std::unordered_map<Text, Entity> first;
  return transformed(spans, [&](const Span& span) {
    const auto entry = first.try_emplace(identity_key(slice(text, span)), span.entity_type).first;
    return span.with_entity(entry->second);
  });
}

}  // namespace

// highest_ is copied from highest_in_source_, which must therefore be declared before it in the
// class.
Numbering::Numbering(TextView text, const Replacements& replacements, Language language)
    : language_(language), highest_in_source_(highest_look_alikes(text)), highest_(highest_in_source_) {
  for (const Replacement& replacement : replacements) {
    const auto placeholder = parse_numbered_placeholder(replacement.placeholder);
    if (!placeholder) continue;
    const auto [tag, number] = *placeholder;
    highest_[tag] = std::max(highest_[tag], number);
    // try_emplace keeps the first placeholder when one original comes with several.
    by_value_.try_emplace({tag, identity_key(slice(text, replacement))}, replacement.placeholder);
  }
}

Text Numbering::next(Tag tag) {
  return format_numbered_placeholder(tag, ++highest_[tag], language_);
}

Text Numbering::placeholder_for(Tag tag, TextView original) {
  // An unknown original gets an empty text here, which marks it as still to be numbered. next()
  // does not touch by_value_, so the reference stays valid.
  Text& placeholder = by_value_[{tag, identity_key(original)}];
  if (placeholder.empty()) placeholder = next(tag);
  return placeholder;
}

std::int64_t Numbering::first_number(Tag tag) const {
  const auto highest = highest_in_source_.find(tag);
  return highest == highest_in_source_.end() ? 1 : highest->second + 1;
}

// If the source holds [姓名7] and two new names were numbered, the first number is 8 and the last 9.
// A tag that was not used at all gives 1 and 0.
std::int64_t Numbering::last_number(Tag tag) const {
  const auto highest = highest_.find(tag);
  return highest == highest_.end() ? 0 : highest->second;
}

Replacements number_spans(TextView text, const Spans& spans, Language language) {
  const Spans tagged = with_first_entities(
      text, without(spans, [&](const Span& span) { return trim(slice(text, span)).empty(); }));
  // Persons are grouped after the entities are settled, so a value that became a person through
  // its first occurrence takes part.
  const PersonNumbers persons = person_span_to_placeholder_num(
      text, without(tagged, [](const Span& span) { return !span.is(Entity::Person); }));

  Numbering numbering(text, {}, language);
  std::unordered_map<int, TextView> first_names;
  Replacements replacements;
  replacements.reserve(tagged.size());
  for (const Span& span : tagged) {
    TextView value = slice(text, span);
    if (const auto person = persons.numbers.find(span.range()); person != persons.numbers.end()) {
      // Each name of a person is looked up as the first one that stood in the text, which gives
      // them all one placeholder. The views point into `text`, which outlives the map.
      value = first_names.try_emplace(person->second, value).first->second;
    }
    replacements.push_back({span.range(), numbering.placeholder_for(tag_of(span.entity_type), value)});
  }
  return replacements;
}

}  // namespace velmora
