/*
 * Builds the regular expressions that find a number together with its unit. Small builders glue
 * text fragments into a pattern: a numeral group, a separator, blanks and a group called `unit`.
 * The general patterns share one alternation of unit words, while the compound ones are made word
 * by word, in the order of the constant tables. Three accessors hand out the results, building
 * them on the first call and keeping them from then on.
 */
#include "core/anonymization/quantity/unit_patterns.h"

#include <map>
#include <stdexcept>

#include "core/anonymization/quantity/numerals.h"
#include "core/anonymization/quantity/unit_words.h"

namespace velmora::quantity {
namespace {

// A comma before three digits groups thousands.
constexpr TextView RANGE_SEP = UR"(\s*+(?:[～~\-—至到、，/／]|to|through|,(?!\d{3}))\s*+)";
// Keeps a short unit from matching the start of a longer word: without it the m of "5 men" would
// count as metres.
constexpr TextView UNIT_ASCII_BOUNDARY = U"(?![A-Za-z])";
constexpr TextView BLANKS = UR"(\s*+)";
// Refers back to the group `unit`, so it must stand to the right of that group in the same
// pattern. 5年至10年 matches, 5年至10天 does not.
constexpr TextView SAME_UNIT = U"(?P=unit)";

// Counted with 个: 3个工作日.
constexpr TextView COMPOUND_GE_UNITS[] = {U"自然月", U"工作日"};
constexpr TextView COMPOUND_STEM_UNITS[] = {U"人天", U"人月", U"人次", U"台班", U"工时", U"课时", U"台套"};
constexpr TextView COMPOUND_SUFFIX_UNITS[] = {U"个月", U"个月内", U"周年", U"年内", U"日内", U"岁以下"};
// 个月内 stands before 个月, so that 12个月内 is tried with the longer unit first.
constexpr TextView COMPOUND_SINGLE_UNITS[] = {U"台套", U"人天", U"人次",   U"人月", U"台班",
                                              U"工时", U"课时", U"个月内", U"个月", U"周年",
                                              U"年内", U"日内", U"岁以下", U"门课", U"樘窗"};
// Units that also begin common words, with the characters that make them such a word.
constexpr std::pair<TextView, TextView> AMBIGUOUS_UNITS[] = {
    {U"方", U"案"},       {U"核", U"心实对准查销算定验"}, {U"路", U"由面口灯"},
    {U"基", U"于础本金"}, {U"付", U"款费息清出讫"},
};

Text group(TextView name, TextView pattern) {
  return concat(U"(?P<", name, U">", pattern, U")");
}

// The caller picks the name because a range holds two numerals, which need different group names.
Text number(TextView name) {
  return group(name, numeric_literal());
}

// Longest word first. The words are gathered under their first letter, so that the engine passes over those
// that cannot match in one step.
Text unit_alternation(std::vector<TextView> words) {
  // Has to come first: substr(1) below throws std::out_of_range on an empty word.
  std::erase(words, TextView());
  if (words.empty()) throw std::invalid_argument("unit_words must not be empty");
  // The first alternative that matches wins, so 平方米 must be tried before 平方. Only the order within
  // one first letter matters, as branches with different letters cannot match at the same place.
  std::ranges::stable_sort(words, std::greater(), &TextView::size);
  std::map<Text, std::vector<Text>> tails;
  for (const TextView word : words) {
    // The first letter is folded because the patterns ignore case, which puts MPa and mm into one
    // branch. A word of one letter leaves an empty tail; being shortest it comes last, and matches
    // when the longer tails have failed.
    tails[casefold(word.substr(0, 1))].push_back(Regex::escape(word.substr(1)));
  }
  std::vector<Text> branches;
  branches.reserve(tails.size());
  for (const auto& [first, rest] : tails) {
    // For 平方米, 平方 and 平米 this gives 平(?:方米|方|米).
    branches.push_back(concat(Regex::escape(first), U"(?:", join(rest, U"|"), U")"));
  }
  return join(branches, U"|");
}

// `unit` is the group of all unit words.
Text build_unit_pattern(TextView unit) {
  return concat(U"(?i)", number(U"num"), BLANKS, unit, UNIT_ASCII_BOUNDARY);
}

Text build_range_unit_pattern(TextView unit) {
  return concat(U"(?i)", number(U"num1"), RANGE_SEP, number(U"num2"), BLANKS, unit, UNIT_ASCII_BOUNDARY);
}

Text build_range_repeated_unit_pattern(TextView unit) {
  // The first unit must touch its number, while blanks may stand before the second.
  return concat(U"(?i)", number(U"num1"), unit, RANGE_SEP, number(U"num2"), BLANKS, SAME_UNIT,
                UNIT_ASCII_BOUNDARY);
}

// The words are kept as views, so they must come from storage that lasts, as the constant tables
// do. A deque builds its elements in place and never has to move a compiled pattern.
std::deque<CompoundPattern> build_compound_range_patterns() {
  const Text first = number(U"num1");
  const Text second = concat(RANGE_SEP, number(U"num2"));
  std::deque<CompoundPattern> patterns;
  // The three forms are 3至5个工作日, 3个工作日至5个工作日 and 3工作日至5个工作日.
  for (const TextView word : COMPOUND_GE_UNITS) {
    const Text unit = group(U"unit", word);
    patterns.emplace_back(word, concat(first, second, BLANKS, U"个", unit));
    patterns.emplace_back(word, concat(first, U"个", unit, second, BLANKS, U"个", SAME_UNIT));
    patterns.emplace_back(word, concat(first, unit, second, BLANKS, U"个", SAME_UNIT));
  }
  const auto add_plain = [&](TextView word) {
    const Text unit = group(U"unit", word);
    patterns.emplace_back(word, concat(first, second, BLANKS, unit));
    patterns.emplace_back(word, concat(first, unit, second, SAME_UNIT));
  };
  std::ranges::for_each(COMPOUND_STEM_UNITS, add_plain);
  std::ranges::for_each(COMPOUND_SUFFIX_UNITS, add_plain);
  return patterns;
}

std::deque<CompoundPattern> build_compound_unit_patterns() {
  const Text num = concat(U"(?i)", number(U"num"));
  std::deque<CompoundPattern> patterns;
  for (const TextView word : COMPOUND_GE_UNITS) {
    // 个 stays outside the group, so the unit of 3个工作日 is 工作日. The units 个月 and 个月内 below carry
    // their 个 themselves.
    patterns.emplace_back(word, concat(num, U"个", group(U"unit", word)));
  }
  for (const TextView word : COMPOUND_SINGLE_UNITS) {
    patterns.emplace_back(word, concat(num, group(U"unit", word)));
  }
  for (const auto& [word, continuations] : AMBIGUOUS_UNITS) {
    // The continuations become a character class in a negative lookahead: 2方案 is refused because 案
    // follows, and 2方 at the end of the text passes.
    patterns.emplace_back(word, concat(num, group(U"unit", word), U"(?![", continuations, U"])"));
  }
  return patterns;
}

}  // namespace

UnitPatterns::UnitPatterns(const std::vector<TextView>& unit_words)
    : UnitPatterns(group(U"unit", unit_alternation(unit_words))) {}

// unit_re alone would find just the 10年 of 5至10年, which is why the two range patterns exist beside
// it.
UnitPatterns::UnitPatterns(const Text& unit)
    : range_repeated_unit_re(build_range_repeated_unit_pattern(unit)),
      range_re(build_range_unit_pattern(unit)),
      unit_re(build_unit_pattern(unit)) {}

const UnitPatterns& default_unit_patterns() {
  // A local static is built on the first call, by one thread while others wait, so the cost of
  // compiling is paid once.
  static const UnitPatterns patterns(default_unit_words());
  return patterns;
}

const std::deque<CompoundPattern>& compound_range_patterns() {
  static const auto patterns = build_compound_range_patterns();
  return patterns;
}

const std::deque<CompoundPattern>& compound_unit_patterns() {
  static const auto patterns = build_compound_unit_patterns();
  return patterns;
}

}  // namespace velmora::quantity
