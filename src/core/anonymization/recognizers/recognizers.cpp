/*
 * Gathers the candidate spans of one passage. The model's entities come first, cut where they run
 * on over punctuation or into another party, and with the ends of persons and dates trimmed. The
 * pattern recognizers that need only the text follow, then those that need the whole passage.
 * Last, organizations and locations from all these sources lose any role word or preposition at
 * their head.
 */
#include "core/anonymization/recognizers/recognizers.h"

#include "base/regex.h"
#include "core/anonymization/recognizers/company_names.h"
#include "core/anonymization/recognizers/places.h"

namespace velmora::recognizers {

namespace {

// The model knows no Latin words, and runs on over punctuation and from one party to the next
// (华星向澜桥公司).
const Regex RE_MODEL_OVERREACH{
    UR"([,;:。、!?"“”《》【】\t\n]|(?<=\p{sc=Han}{2})(?:[向与及]|委派|名下|会同|)"
    UR"(之[子女])(?=\p{sc=Han}{2})|(?:[A-Za-z][A-Za-z0-9.'()-]*+ ?){2,}+|^[^\p{L}0-9]+|)"
    UR"(^[年月日][向与由])"};

// 4月15日|前: the word after a day tells how it counts, and is no part of the date.
const Regex RE_AFTER_DAY{UR"((?<=[日号])(?:之|以)?[前后内起止]$)"};

// 邢师傅|安排, 滕|已
Offset end_of_name(const Passage& passage, Range name) {
  const Range last = passage.vocabulary.word_at(passage.text, name.end - 1);
  const TextView word = slice(passage.text, last);
  // A single character is judged by the list alone. A longer word must run past the name's end, be
  // an everyday one and begin at least 3 characters in: for 邢师傅安 the last word is 安排, starting at
  // 3.
  const bool of_the_sentence = word.size() == 1 ? is_one_of(word[0], U"已应说称派赴签于在的将是为到")
                                                : last.end > name.end &&
                                                      passage.vocabulary.frequency(word) >= EVERYDAY_WORD &&
                                                      last.start - name.start >= 3;
  return of_the_sentence && last.start - name.start >= 2 ? last.start : name.end;
}

// The model reads 丙方同恒达建材 and 向上海华星 as one word each.
Offset lead_in_length(TextView name) {
  Offset size = ROLE_WORDS.prefix_of(name);
  // A role word is cut off only if it ends in 方 or 人 and leaves at least 4 characters.
  if (!is_one_of(char_at(name, size - 1), U"方人") || length(name) - size < 4) size = 0;
  const bool is_party_or_place = size > 0 || leading_place_length(slice_from(name, 1)) > 0;
  // The preposition goes only after a role word or before a listed place. 丙方同恒达建材 gives 2 + 1,
  // 向上海华星 gives 0 + 1, and 经纬科技 keeps its 经.
  return size + (is_party_or_place && is_one_of(char_at(name, size), U"向与同由在于对经为系"));
}

Spans model_entities(const Passage& passage) {
  Spans spans;
  for (const Span& entity : passage.artifacts.entities) {
    for (const TextView piece : RE_MODEL_OVERREACH.split(slice(passage.text, entity))) {
      // The pieces are views into the passage's text, so the distance between the pointers is the
      // offset.
      const Offset start = piece.data() - passage.text.data();
      if (std::ranges::none_of(piece, is_han)) continue;
      Span& span = spans.emplace_back(entity.with_range({start, start + length(piece)}));
      if (span.is(Entity::Person)) span.end = end_of_name(passage, span);
      if (const Match after = RE_AFTER_DAY.search(piece); after && span.is(Entity::DateTime))
        span.end = start + after.start();
    }
  }
  return spans;
}

}  // namespace

bool Passage::is_boundary(Offset position) const {
  return artifacts.word_at(position).start == position ||
         vocabulary.word_at(text, position).start == position;
}

bool Passage::is_named(Offset position) const {
  return artifacts.word_at(position).word_class == nlp::WordClass::Name;
}

bool Passage::is_unknown(Range range) const {
  for (Offset at = range.start; at < range.end; ++at) {
    const Range word = vocabulary.word_at(text, at);
    // Single characters and words rarer than RARE_WORD do not make a range known.
    if (word.length() > 1 && vocabulary.frequency(slice(text, word)) >= RARE_WORD) return false;
  }
  return true;
}

Text fold_for_patterns(TextView text) {
  Text folded = to_half_width(text);
  for (char32_t& c : folded) {
    // Tabs and line ends must survive, because recognize_table_columns splits cells and rows at
    // them.
    if (is_space(c) && c != U'\t') c = is_one_of(c, U"\n\r\v\f\u0085\u2028\u2029") ? U'\n' : U' ';
    if ((c >= U'‐' && c <= U'―') || c == U'−') c = U'-';
    if (is_one_of(c, U"•・‧∙")) c = U'·';
    if (c == U'￥') c = U'¥';
  }
  return folded;
}

Spans recognize(const Passage& passage) {
  Spans spans = model_entities(passage);
  for (const auto recognizer :
       {recognize_contacts, recognize_identifiers, recognize_codes, recognize_amounts, recognize_dates}) {
    append(spans, recognizer(passage.text));
  }
  for (const auto recognizer :
       {recognize_persons, recognize_organizations, recognize_addresses, recognize_english}) {
    append(spans, recognizer(passage));
  }
  return transformed(std::move(spans), [&](Span span) {
    if (span.is(Entity::Organization, Entity::Location))
      span.start += lead_in_length(slice(passage.text, span));
    return span;
  });
}

}  // namespace velmora::recognizers
