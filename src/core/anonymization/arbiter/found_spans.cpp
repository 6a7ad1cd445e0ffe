/*
 * Merges new finds into the replacements that are already kept. merge_found_spans loads the kept
 * ones into a Layout, a map of taken ranges keyed by start, and places the finds there from
 * longest to shortest. Only when the layout is settled does name_additions hand out placeholders,
 * because a covered replacement frees its own for reuse. Naming yields survivors first and
 * additions after them, so the result is sorted once more at the end.
 */
#include "core/anonymization/arbiter/found_spans.h"

#include <map>
#include <set>

#include "base/log.h"
#include "core/anonymization/numbering.h"

namespace velmora::arbiter {
namespace {

// A find that got its place.
struct Addition : Found {
  Text inherited;  // the placeholder of the first replacement that it covers, if any
};

// Settles which ranges are masked. Placeholders are given out afterwards, when it is known which are free.
class Layout {
public:
  explicit Layout(const Replacements& replacements) {
    for (const Replacement& replacement : replacements) {
      if (!replacement.empty()) taken_.emplace(replacement.start, replacement);
    }
  }

  void place(const Found& found) {
    // The two iterators enclose the entries that overlap the find. This works only while the
    // entries themselves do not overlap.
    const auto first = first_ending_after(found.start);
    const auto last = taken_.lower_bound(found.end);
    const auto is_shorter_part = [&](const auto& entry) {
      return found.covers(entry.second) && entry.second.length() < found.length();
    };
    // With no overlap the test holds trivially and the find is added. A find at 0-4 over entries
    // 0-2 and 2-4 replaces both and inherits the placeholder of 0-2. An entry of the same range
    // blocks the find, since it is not shorter.
    if (std::all_of(first, last, is_shorter_part)) {
      // Copied before the erase, which destroys the entry that `first` points to.
      Text inherited = first == last ? Text() : first->second.placeholder;
      taken_.erase(first, last);
      add({found, std::move(inherited)});
    } else if (found.retagged) {
      // A retagged span is no longer among the kept ones, so its free parts must be masked here.
      // If it is 0-6 and 4-9 is taken, 0-4 is added.
      for (const Range gap : gaps_in(found)) add({{gap, found.tag}});
    }
  }

  // The replacements that no find has covered.
  Replacements survivors() const {
    Replacements survivors;
    for (const auto& [start, replacement] : taken_) {
      if (!replacement.placeholder.empty()) survivors.push_back(replacement);
    }
    return survivors;
  }

  // In the order in which they were placed, less those that a later one covers.
  std::vector<Addition> additions() const {
    std::vector<Addition> standing = additions_;
    // A covered addition has left the map. Its start may now belong to a longer entry, so the end
    // is compared as well.
    std::erase_if(standing, [&](Range range) {
      const auto entry = taken_.find(range.start);
      return entry == taken_.end() || entry->second.end != range.end;
    });
    return standing;
  }

private:
  using Taken = std::map<Offset, Replacement>;  // by start; an addition has no placeholder yet

  Taken::iterator first_ending_after(Offset position) {
    // Only the entry just before can still reach past `position`. With entries 0-5 and 8-9,
    // position 3 gives 0-5 and position 5 gives 8-9.
    const auto next = taken_.upper_bound(position);
    return next != taken_.begin() && std::prev(next)->second.end > position ? std::prev(next) : next;
  }

  Ranges gaps_in(Range range) {
    Ranges gaps;
    Offset cursor = range.start;
    for (auto entry = first_ending_after(cursor); entry != taken_.lower_bound(range.end); ++entry) {
      if (cursor < entry->first) gaps.push_back({cursor, entry->first});
      cursor = entry->second.end;
    }
    // The last entry may reach past the range; the cursor is then beyond its end and no gap is
    // left.
    if (cursor < range.end) gaps.push_back({cursor, range.end});
    return gaps;
  }

  void add(Addition addition) {
    // The empty placeholder keeps this entry out of survivors().
    taken_.emplace(addition.start, Replacement{{addition.start, addition.end}});
    additions_.push_back(std::move(addition));
  }

  Taken taken_;
  std::vector<Addition> additions_;
};

// 北京 may be widened to two different companies, and stand alone as well: the three cannot share a
// placeholder.
Replacements name_additions(TextView text, const Layout& layout, Numbering numbering) {
  Replacements result = layout.survivors();
  std::set<Text> in_use;
  std::map<std::pair<Tag, Text>, Text> by_value;
  for (const Replacement& survivor : result) {
    in_use.insert(survivor.placeholder);
    if (const auto parsed = parse_numbered_placeholder(survivor.placeholder)) {
      by_value.try_emplace({parsed->tag, normalized_value_key(slice(text, survivor))}, survivor.placeholder);
    }
  }

  std::vector<Addition> additions = layout.additions();
  // Widened finds are named first, so that they can claim their old placeholder before a plain
  // find of the same value draws a new number.
  std::stable_partition(additions.begin(), additions.end(),
                        [](const Addition& addition) { return !addition.inherited.empty(); });
  for (const Addition& addition : additions) {
    const bool widened = !addition.inherited.empty();
    Text& placeholder = by_value[{addition.tag, normalized_value_key(slice(text, addition))}];
    if (placeholder.empty()) {
      // The insert fails when a survivor or an earlier addition already uses the placeholder; the
      // find then gets a new number.
      const bool inherits = widened && in_use.insert(addition.inherited).second;
      placeholder = inherits ? addition.inherited : numbering.next(addition.tag);
    }
    qCDebug(log_arbiter, "LLM %s %td+%td -> %s", widened ? "boundary-extend to" : "recovered missed entity",
            addition.start, addition.length(), to_utf8(placeholder).c_str());
    result.push_back({{addition.start, addition.end}, placeholder});
  }
  return result;
}

}  // namespace

Ranges locate_missed(TextView window, Offset base, TextView surface) {
  Ranges occurrences;
  // The search resumes one character after each hit: "aa" in "aaa" with base 10 gives 10-12 and
  // 11-13.
  for (auto at = find(window, surface); at && !surface.empty(); at = find(window, surface, *at + 1)) {
    occurrences.push_back(Range{*at, *at + length(surface)}.shifted(base));
  }
  return occurrences;
}

Replacements merge_found_spans(TextView text, const Replacements& kept, FoundSpans found, Language language) {
  // The sort is stable, so of two overlapping finds of equal length the one reported first wins.
  std::ranges::stable_sort(found, std::greater(), &Found::length);
  Layout layout(kept);
  for (const Found& entry : found) layout.place(entry);
  Replacements result = name_additions(text, layout, Numbering(text, kept, language));
  std::ranges::sort(result, {}, &Replacement::start);
  return result;
}

}  // namespace velmora::arbiter
