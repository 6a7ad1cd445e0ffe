/*
 * Turns person spans into numbers so that mentions of one person share a number. Spans are sorted
 * by position and gathered under a normalized key, and each distinct key becomes one member of a
 * disjoint set. Latin keys that extend another key may then be joined to it, depending on where
 * both occur. Numbers are given out last, once all joins are done, because a later mention can
 * still merge two earlier keys.
 */
#include "core/name_grouping.h"

#include <numeric>

#include "base/regex.h"

namespace velmora {
namespace {

// The title must be followed by a space or a dot, so "Drake" keeps its "Dr". A bare "Mr." is
// consumed whole, which leaves an empty key.
const Regex RE_EN_PERSON_PREFIX{UR"((?is)^(?:mr\.?|mrs\.?|ms\.?|miss|dr\.?|prof\.?|sir|lady|madam)[\s.]+)"};

constexpr Offset PERSON_FIRSTNAME_FULLNAME_WINDOW = 8000;
constexpr Offset MIN_GIVEN_NAME_LENGTH = 3;

struct Mentions {
  std::vector<Offset> starts;  // ascending
  std::size_t member = 0;      // in Groups
};
using MentionsByKey = std::map<Text, Mentions>;

// Disjoint sets.
class Groups {
public:
  explicit Groups(std::size_t members) : parents_(members) { std::iota(parents_.begin(), parents_.end(), 0); }

  // Halves the path while it climbs, so later lookups are shorter. A root is its own parent.
  std::size_t group_of(std::size_t member) {
    while (parents_[member] != member) member = parents_[member] = parents_[parents_[member]];
    return member;
  }
  void join(std::size_t a, std::size_t b) { parents_[group_of(a)] = group_of(b); }

private:
  std::vector<std::size_t> parents_;
};

// With the given name first at 100 and the full name at 9000, the distance of 8900 exceeds the
// window and they stay apart. Another given-name mention at 1500 is 7500 away and allows the
// merge. The binary search needs ascending starts.
bool person_alias_context_allows_merge(const Mentions& given_name, const Mentions& full_name) {
  if (full_name.starts.front() <= given_name.starts.front()) return true;
  return std::ranges::any_of(full_name.starts, [&](Offset start) {
    const auto near = std::ranges::lower_bound(given_name.starts, start - PERSON_FIRSTNAME_FULLNAME_WINDOW);
    return near != given_name.starts.end() && *near <= start + PERSON_FIRSTNAME_FULLNAME_WINDOW;
  });
}

// In sorted order a key follows all its prefixes, so a stack holds the only keys that it can join.
void join_latin_prefixes(const MentionsByKey& mentions, Groups& groups) {
  std::vector<const MentionsByKey::value_type*> prefixes;
  for (const auto& entry : mentions) {
    const auto& [key, full_name] = entry;
    if (length(key) < MIN_GIVEN_NAME_LENGTH || !std::ranges::all_of(key, is_ascii_letter)) continue;
    while (!prefixes.empty() && !key.starts_with(prefixes.back()->first)) prefixes.pop_back();
    // The stack is nested, so for "annleewu" it may hold both "ann" and "annlee", and each is
    // tested on its own.
    for (const auto* prefix : prefixes) {
      const Mentions& given_name = prefix->second;
      if (person_alias_context_allows_merge(given_name, full_name)) {
        groups.join(given_name.member, full_name.member);
      }
    }
    prefixes.push_back(&entry);
  }
}

}  // namespace

Text person_identity_key(TextView text, Range range) {
  const TextView name = trim(slice(text, range));
  const Match honorific = RE_EN_PERSON_PREFIX.match(name);
  return casefold(compact(honorific ? slice_from(name, honorific.end()) : name));
}

PersonNumbers person_span_to_placeholder_num(TextView text, const Spans& person_spans) {
  Spans spans = person_spans;
  // Sorting makes numbers follow the text and keeps every list of starts ascending.
  std::ranges::stable_sort(spans, {}, &Span::start);

  MentionsByKey mentions;
  std::vector<std::pair<Range, std::size_t>> members;
  for (const Span& span : spans) {
    Text key = person_identity_key(text, span);
    if (key.empty()) continue;
    // The map's size is read before the insertion, so a new key gets the next free index from 0. A
    // known key keeps its old one.
    Mentions& name = mentions.try_emplace(std::move(key), Mentions{{}, mentions.size()}).first->second;
    name.starts.push_back(span.start);
    members.emplace_back(span.range(), name.member);
  }

  Groups groups(mentions.size());
  join_latin_prefixes(mentions, groups);

  PersonNumbers result;
  std::vector<int> number_of_group(mentions.size());
  for (const auto& [range, member] : members) {
    // Zero means that the group has no number yet, since numbers start at 1.
    int& number = number_of_group[groups.group_of(member)];
    if (number == 0) number = ++result.count;
    result.numbers[range] = number;
  }
  return result;
}

}  // namespace velmora
