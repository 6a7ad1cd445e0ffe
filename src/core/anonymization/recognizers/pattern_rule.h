#pragma once

#include <span>

#include "base/regex.h"
#include "core/span.h"

namespace velmora::recognizers {

// A label vouches for its value; a check digit or an unmistakable shape nearly so.
inline constexpr double LABELLED = 0.97;
inline constexpr double CHECKED = 0.95;
inline constexpr double SHAPED = 0.9;
inline constexpr double LIKELY = 0.86;
inline constexpr double GUESSED = 0.855;  // just above what the model scores

// What may stand between a label and its value: "(签字): ", "为", a tab to the next cell, an opening bracket,
// or a line feed when the value fills the next line.
inline constexpr TextView LABEL_GAP =
    UR"((?: ?(?:\([^()\n\t]{1,20}\)|/ ?[A-Za-z][A-Za-z .]{1,28}))?[ ]{0,8}+(?:[:=#】]|(?:分别)?为:?|是)?[ \t_]{0,12}+)"
    UR"((?:\n{1,2} *+(?=[0-9A-Za-z -]{7,40}+(?:\n|$)))?[\[【“"]? ?)";

// What ties the label of a party or a person to its value: "一(签字): ", "】", the next cell, or wide blanks.
inline constexpr TextView FIELD_GAP =
    UR"([一二三四五1-9]?(?: ?\([^()\n\t]{1,16}\)){0,2}(?: ?/? ?[A-Za-z][A-Za-z ]{1,24}(?=:))?)"
    UR"((?: {0,6}[:\t】]| )[ \t_\[【]{0,16}+)";

// Not within a longer Latin word or number. \b will not do, since ideographs are word characters too.
inline constexpr TextView TOKEN_START = UR"((?<![0-9A-Za-z]))";
inline constexpr TextView TOKEN_END = UR"((?![0-9A-Za-z]))";

// The alternatives of `words` (parted by blanks), longest first, as a group. With `padded` they may have
// blanks between their characters, as the labels of a signature block do: 联 系 人.
Text any_of(TextView words, bool padded = false);

// A pattern for `value`, as the group "value", after one of `labels` or after `english_label` in any case.
// Either may go on with 号 or 码, the English one also with "No.": CVV码, Passport No.
Regex labelled(TextView labels, TextView english_label, TextView value);

template <Offset Count>
bool has_digits(TextView value) {
  return std::ranges::count_if(value, is_ascii_digit) >= Count;
}

struct PatternRule {
  Entity entity;
  double score;
  Regex pattern;                       // the span is its group "value" where it has one, else the whole match
  bool (*accept)(TextView) = nullptr;  // a further test of the span's text
};

Spans apply_rules(TextView text, std::span<const PatternRule> rules);

}  // namespace velmora::recognizers
