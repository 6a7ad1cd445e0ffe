/*
 * Reduces a mapping of placeholders to originals to one entry for each placeholder.
 * dedupe_placeholder_mapping runs its steps in a fixed order: trim the originals, settle the
 * placeholders that share one, sort, fold equal addresses, then join what each placeholder still
 * has. The later steps lean on the earlier ones, since grouping keeps the order it is given and
 * the first of an address group survives. drop_invalid_mapping_pairs is a separate filter that
 * leaves order and repeats alone.
 */
#include "records/mapping_dedupe.h"

#include <array>
#include <map>
#include <tuple>

namespace velmora::records {
namespace {

// Wider than our own tags: 见[机构12], [CARD_LAST4].
const Regex RE_NUMBERED_PLACEHOLDER_IN_ORIG{UR"(\[(?:[A-Z_]+|[\u4e00-\u9fff]+)\d+\])"};
const Regex RE_DIGITS{UR"(\d+)"};

constexpr std::array<TextView, 2> ORG_PREFIXES{U"[机构", U"[ORG"};
constexpr std::array<TextView, 2> ADDRESS_PREFIXES{U"[地址", U"[ADDRESS"};
constexpr std::array<TextView, 4> PREFIXES_BY_RANK{U"[机构", U"[ORG", U"[地址", U"[ADDRESS"};

// Numbers compare as numbers, so [机构2] comes before [机构10]; without digits the number is 0. The
// key holds a view into the entry, which must outlive it.
std::pair<std::int64_t, TextView> sort_key(const MappingEntry& entry) {
  return {parse_integer(RE_DIGITS.search(entry.placeholder).text()).value_or(0), entry.placeholder};
}

// A placeholder with none of the prefixes gets 4, behind those that have one: [ORG_7] begins with
// 1 and [X_1] with 4, so [ORG_7] is lower despite its number.
auto rank(const MappingEntry& entry) {
  const auto* tag = std::ranges::find_if(
      PREFIXES_BY_RANK, [&](TextView prefix) { return entry.placeholder.starts_with(prefix); });
  return std::tuple(tag - PREFIXES_BY_RANK.begin(), sort_key(entry));
}

Mapping sorted(Mapping entries) {
  // Entries with one placeholder have equal keys and keep their order, in which their originals
  // are later joined.
  std::ranges::stable_sort(entries, {}, sort_key);
  return entries;
}

// In the order in which their keys first appear.
template <class KeyOf>
std::vector<Mapping> grouped(const Mapping& entries, KeyOf key_of) {
  std::vector<Mapping> groups;
  std::map<Text, std::size_t> places;
  for (const MappingEntry& entry : entries) {
    // The map holds an index and not a reference, because `groups` may move its elements as it
    // grows.
    const auto [place, is_new] = places.try_emplace(key_of(entry), groups.size());
    if (is_new) groups.emplace_back();
    groups[place->second].push_back(entry);
  }
  return groups;
}

Mapping with_trimmed_originals(const Mapping& entries) {
  Mapping result;
  for (const auto& [placeholder, original] : entries) {
    if (!trim(original).empty()) result.push_back({placeholder, Text(trim(original))});
  }
  return result;
}

// Of the entries for one original: each of our own placeholders, and the best of any others.
void keep_readings(Mapping group, Mapping& kept) {
  const auto tagged = [](const auto& prefixes) {
    return [&prefixes](const MappingEntry& entry) { return starts_with_any(entry.placeholder, prefixes); };
  };
  // This must precede the loop below, which would otherwise put the address into `kept`.
  if (std::ranges::any_of(group, tagged(ORG_PREFIXES))) std::erase_if(group, tagged(ADDRESS_PREFIXES));

  Mapping foreign;
  for (const Mapping& repeats : grouped(group, std::mem_fn(&MappingEntry::placeholder))) {
    (parse_numbered_placeholder(repeats.front().placeholder) ? kept : foreign).push_back(repeats.front());
  }
  if (!foreign.empty()) kept.push_back(*std::ranges::min_element(foreign, {}, rank));
}

Mapping collapse_mapping_duplicate_origins_across_tags(const Mapping& entries) {
  Mapping kept;
  for (Mapping& group : grouped(entries, std::mem_fn(&MappingEntry::original))) {
    keep_readings(std::move(group), kept);
  }
  return sorted(std::move(kept));
}

// Two addresses are one only where the numbering would have given them one placeholder. Anything looser would
// leave a placeholder of a delivered file without its row. `entries` are sorted.
Mapping collapse_mapping_by_shared_address_origin(const Mapping& entries) {
  Mapping addresses;
  Mapping result;
  for (const MappingEntry& entry : entries) {
    (entry.placeholder.starts_with(U"[地址") ? addresses : result).push_back(entry);
  }
  // A lone address keeps its place by number. From two on, all of them move behind the other
  // entries, even if none are folded.
  if (addresses.size() < 2) return entries;
  const auto location = [](const MappingEntry& entry) { return normalized_value_key(entry.original); };
  for (const Mapping& group : grouped(addresses, location)) result.push_back(group.front());
  return result;
}

// The originals of `group` are distinct.
Text merged_originals(const Mapping& group) {
  std::vector<TextView> whole;
  for (const MappingEntry& entry : group) {
    const bool subsumed = std::ranges::any_of(group, [&](const MappingEntry& other) {
      // The strict comparison of sizes keeps an entry from ruling itself out. Of 华星 and 华星公司, only
      // the longer is left.
      return other.original.size() > entry.original.size() && contains(other.original, entry.original);
    });
    if (!subsumed) whole.push_back(entry.original);
  }
  return join(whole, U"；");
}

}  // namespace

Mapping dedupe_placeholder_mapping(const Mapping& entries) {
  const Mapping collapsed = collapse_mapping_by_shared_address_origin(
      collapse_mapping_duplicate_origins_across_tags(with_trimmed_originals(entries)));
  Mapping result;
  for (const Mapping& group : grouped(collapsed, std::mem_fn(&MappingEntry::placeholder))) {
    result.push_back({group.front().placeholder, merged_originals(group)});
  }
  return result;
}

Mapping drop_invalid_mapping_pairs(Mapping entries) {
  std::erase_if(entries, [](const MappingEntry& entry) {
    // Trimming serves the tests only; an entry that stays is returned as it came.
    const TextView original = trim(entry.original);
    return original.empty() || RE_NUMBERED_PLACEHOLDER_IN_ORIG.found_in(original) ||
           original == trim(entry.placeholder);
  });
  return entries;
}

}  // namespace velmora::records
