/*
 * Builds patterns from lists of words and runs tables of rules over a text, one span for each
 * accepted match.
 */
#include "core/anonymization/recognizers/pattern_rule.h"

namespace velmora::recognizers {

Text any_of(TextView words, bool padded) {
  std::vector<TextView> sorted = split(words, U" ");
  std::erase(sorted, TextView());
  // The regex takes the first alternative that fits, so 代表人 has to come before 代表.
  std::ranges::stable_sort(sorted, std::greater(), &TextView::size);
  std::vector<Text> alternatives;
  for (const TextView word : sorted) {
    std::vector<Text> characters;
    for (const char32_t& c : word) characters.push_back(Regex::escape({&c, 1}));
    alternatives.push_back(join(characters, padded ? U" {0,6}+" : U""));
  }
  return concat(U"(?:", join(alternatives, U"|"), U")");
}

Regex labelled(TextView labels, TextView english_label, TextView value) {
  // `labels` are escaped as literal words, but `english_label` and `value` go in as pattern text.
  // The lookbehind keeps the English label from starting inside a longer Latin word.
  return Regex{concat(U"(?:", any_of(labels, true), UR"(|(?<![A-Za-z])(?i:(?:)", english_label,
                      UR"()(?: ?(?:no|number|code|id))?\.?) ?)(?:号 ?码|编 ?号|号|码)?)", LABEL_GAP,
                      U"(?<value>", value, U")")};
}

Spans apply_rules(TextView text, std::span<const PatternRule> rules) {
  Spans spans;
  for (const PatternRule& rule : rules) {
    for (const Match& match : rule.pattern.find_all(text)) {
      // Trimmed before the test, so that `accept` sees exactly the text that the span will cover.
      const Range range = trim_range(text, match.has(U"value") ? match.range(U"value") : match.range());
      if (!rule.accept || rule.accept(slice(text, range))) spans.push_back({range, rule.entity, rule.score});
    }
  }
  return spans;
}

}  // namespace velmora::recognizers
