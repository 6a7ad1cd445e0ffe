/*
 * Masks the values that follow captions, such as a bank, a fax or a postal code, either in the
 * plain text or in one that is partly substituted already. Both ways collect their finds in one
 * object that works in source offsets and refuses a value that touches masked text, so whatever
 * comes first wins. Its closing step masks the repetitions, puts the address numbers in order and
 * sorts, and nothing may be added after it. Blank slots for a legal address are filled separately,
 * straight into the list of replacements.
 */
#include "core/anonymization/labels/caption_values.h"

#include <map>

#include "core/anonymization/known_originals.h"
#include "core/anonymization/labels/field_values.h"
#include "core/anonymization/numbering.h"

namespace velmora::labels {
namespace {

// Group 1 is the slot with the blanks before it.
const Regex RE_BLANK_LEGAL_ADDRESS_SLOT{
    UR"((?:法定(?:注册)?地址|注册地址)为([^\S\n\t]*+\[[^\S\n\t]{6,}+\]))"};
// Group 1 is the number of the address, which a postal code after it takes as its anchor.
const Regex RE_LINE_UNIT_ADDRESS_PH{UR"(单位地址\s*[:：]\s*\[(?:地址|ADDRESS)(\d+)\])"};
const Regex RE_SEPARATORS_ONLY{UR"([+\-\s/]+)"};
const Regex RE_POSTAL_CODE{U"[0-9]{6}"};

constexpr std::array SHORT_FIELDS{Field::PostalCode, Field::Fax, Field::Hotline, Field::Bank};

// A longer value is a sentence, which does not stand again.
constexpr Offset MAX_REPEATED_LENGTH = 120;

// Postal codes share the tag of addresses, and so their numbering.
Tag tag_for(Field field) {
  if (field == Field::Bank) return Tag::Org;
  return field == Field::Fax || field == Field::Hotline ? Tag::Phone : Tag::Address;
}

bool says_none(TextView value) {
  return equals_any(value, {U"/", U"无", U"N/A", U"n/a"});
}

bool stays_before_substitution(TextView value, Field field) {
  const Tag tag = tag_for(field);
  return (tag != Tag::Address && says_none(value)) ||
         (tag == Tag::Phone && RE_SEPARATORS_ONLY.matches(value));
}

// Narrower than the check before substitution: a hotline is not held back here, and a fax only
// when it consists of separators.
bool stays_after_substitution(TextView value, Field field) {
  return (field == Field::Bank && says_none(value)) ||
         (field == Field::Fax && RE_SEPARATORS_ONLY.matches(value));
}

// The replacements of a document while labelled values join them.
class LabeledReplacements {
public:
  LabeledReplacements(TextView text, Replacements replacements, Language language)
      : text_(text),
        language_(language),
        numbering_(text, replacements, language),
        replacements_(std::move(replacements)),
        taken_(text.size()) {
    for (const Range range : replacements_) take(range);
  }

  // Masks `value`, unless some of it is masked already.
  void add(Range value, Field field) {
    if (!is_free(value)) return;
    const TextView original = slice(text_, value);
    const Text placeholder = numbering_.placeholder_for(tag_for(field), original);
    // Only a value that is remembered here is looked for in the rest of the text, where it gets
    // the same placeholder.
    if (value.length() <= MAX_REPEATED_LENGTH && is_distinctive(original, field)) {
      values_.add(original, placeholder);
    }
    put(value, placeholder);
  }

  // The same for an address or a postal code which, if it is new, is to be numbered right after `anchor`.
  void add_after(std::int64_t anchor, Range value, Field field) {
    // The number that a new address would get. If the last number has not reached it after the
    // call, the value was refused or had a placeholder already, and no anchor is noted.
    const std::int64_t next = numbering_.last_number(Tag::Address) + 1;
    add(value, field);
    if (numbering_.last_number(Tag::Address) == next) anchors_[next] = anchor;
  }

  Replacements finish() && {
    // Repetitions come before the renumbering, so that their placeholders change along with the
    // first one.
    add_repetitions();
    if (!anchors_.empty()) renumber_addresses();
    std::ranges::sort(replacements_, {}, &Range::start);
    return std::move(replacements_);
  }

private:
  bool is_free(Range range) const {
    const auto end = taken_.begin() + range.end;
    return std::find(taken_.begin() + range.start, end, true) == end;
  }
  void take(Range range) { std::fill_n(taken_.begin() + range.start, range.length(), true); }
  void put(Range range, const Text& placeholder) {
    take(range);
    replacements_.push_back({range, placeholder});
  }

  void add_repetitions() {
    // Values are sought in the whole source, so the places already masked turn up again and are
    // passed over as taken.
    for (const Edit& found : values_.find(text_)) {
      // 100000件 and 100000.50 only share the digits of a postal code.
      const char32_t next = char_at(text_, found.end);
      const bool counts = RE_POSTAL_CODE.matches(slice(text_, found)) && (is_letter(next) || next == U'.');
      if (!counts && is_free(found)) put(found, found.text);
    }
  }

  void renumber_addresses() {
    // Sorts the numbers by place and deals them out again from the first. With addresses 1 to 4,
    // where 4 is anchored to 1, the pairs sort as (1,1), (1,4), (2,2), (3,3): 4 becomes 2, 2
    // becomes 3 and 3 becomes 4.
    const std::int64_t first = numbering_.first_number(Tag::Address);
    std::vector<std::pair<std::int64_t, std::int64_t>> order;  // the place, and the number so far
    for (std::int64_t number = first; number <= numbering_.last_number(Tag::Address); ++number) {
      const auto anchor = anchors_.find(number);
      order.emplace_back(anchor == anchors_.end() ? number : anchor->second, number);
    }
    std::ranges::sort(order);
    std::vector<std::int64_t> renumbered(order.size());
    for (std::int64_t rank = 0; rank < std::ssize(order); ++rank) {
      renumbered[order[rank].second - first] = first + rank;
    }
    for (Replacement& replacement : replacements_) {
      const auto old = parse_numbered_placeholder(replacement.placeholder);
      // Numbers below the first are outside the table, and would index before its start.
      if (!old || old->tag != Tag::Address || old->number < first) continue;
      replacement.placeholder =
          format_numbered_placeholder(Tag::Address, renumbered[old->number - first], language_);
    }
  }

  TextView text_;
  Language language_;
  // Must stay declared before `replacements_`. Members are initialised in this order, and the
  // numbering has to read the argument before it is moved from.
  Numbering numbering_;
  Replacements replacements_;
  std::vector<bool> taken_;  // for each character of the text
  KnownOriginals values_;
  std::map<std::int64_t, std::int64_t> anchors_;  // a new address number, and the one that it is to follow
};

}  // namespace

Replacements supplement_flat_text_labeled_replacements(TextView text, Replacements replacements,
                                                       Language language) {
  LabeledReplacements result(text, std::move(replacements), language);
  // Addresses go first, so a short field that overlaps one is refused. An anchor of 0 sorts before
  // the numbers from 1 up, so new addresses lead the numbering in the order in which they were
  // found.
  for (const Range value : find_field_values(text, Field::PostalAddress)) {
    result.add_after(0, value, Field::PostalAddress);
  }
  for (const Field field : SHORT_FIELDS) {
    for (const Range value : find_field_values(text, field)) {
      if (!stays_before_substitution(slice(text, value), field)) result.add(value, field);
    }
  }
  return std::move(result).finish();
}

Replacements fill_blank_legal_address_slots(const SubstitutedText& masked, const Ranges& parts,
                                            Language language) {
  Replacements result = masked.replacements();
  if (!RE_BLANK_LEGAL_ADDRESS_SLOT.found_in(masked.text())) return result;
  Numbering numbering(masked.source(), result, language);
  for (const Range in_source : parts) {
    // The parts are given in source offsets, while the pattern has to see the substituted text.
    // Each slot is therefore shifted by the start of its part and mapped back to the source.
    const Range part = masked.text_range(in_source);
    for (const Range slot : RE_BLANK_LEGAL_ADDRESS_SLOT.find_ranges(slice(masked.text(), part), 1)) {
      // Each slot asks for the next number instead of looking up its original, since blank slots
      // look alike.
      result.push_back({masked.source_range(slot.shifted(part.start)), numbering.next(Tag::Address)});
    }
  }
  return result;
}

bool is_blank_slot(TextView original) {
  return compact(original) == U"[]";
}

Replacements mask_caption_value_text_parts(const SubstitutedText& masked, const Ranges& parts,
                                           Language language) {
  LabeledReplacements result(masked.source(), masked.replacements(), language);
  for (const Range in_source : parts) {
    const Range part = masked.text_range(in_source);
    const TextView text = slice(masked.text(), part);
    if (!contains_any_char(text, U":：")) continue;
    // Only the first unit address of a part serves as an anchor.
    const Match unit_address = RE_LINE_UNIT_ADDRESS_PH.search(text);
    for (const Field field : SHORT_FIELDS) {
      for (const Range found : find_field_values(text, field)) {
        if (stays_after_substitution(slice(text, found), field)) continue;
        const Range value = masked.source_range(found.shifted(part.start));
        // The address must end before the postal code starts. After 单位地址：[地址3] a new postal code
        // is placed behind 3 and so becomes 4, and the later addresses move up. The numbers in the
        // masked text stay valid as anchors during the loop, because renumbering waits for the
        // end.
        if (field == Field::PostalCode && unit_address && unit_address.end() <= found.start) {
          result.add_after(parse_integer(unit_address.text(1)).value(), value, field);
        } else {
          result.add(value, field);
        }
      }
    }
  }
  return std::move(result).finish();
}

}  // namespace velmora::labels
