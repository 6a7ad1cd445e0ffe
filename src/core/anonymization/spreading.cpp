#include "core/anonymization/spreading.h"

#include "core/anonymization/labels/field_values.h"
#include "core/anonymization/overlaps.h"
#include "core/anonymization/recognizers/company_names.h"
#include "core/anonymization/recognizers/person_names.h"
#include "core/anonymization/recognizers/places.h"
#include "core/anonymization/recognizers/recognizers.h"

namespace velmora {
namespace {

constexpr double SPREAD_SCORE = 0.8;

// A longer name is no part of another word by chance.
constexpr Offset LONGEST_AMBIGUOUS_NAME = 2;

// Between the parts of a transcribed name: 阿卜杜拉·艾力.
constexpr TextView NAME_DOTS = U"·•・‧∙.";

// Dates, amounts, cities and short numbers stand again without being the same thing.
bool is_spread(Tag tag, TextView original) {
  const auto characters = std::ranges::count_if(original, is_alnum);
  switch (tag) {
    case Tag::Date:
    case Tag::Money:
    case Tag::Percent:
    case Tag::CardCvv:
      return false;
    case Tag::Name:
    case Tag::Org:
    case Tag::Product:
      return characters >= 2 && std::ranges::any_of(original, is_letter);
    case Tag::Address:
      return characters >= 5 && std::ranges::any_of(original, is_letter) &&
             !recognizers::is_only_places(original);
    default:
      return characters >= 6;
  }
}

// A common word (标准 of 标准件有限公司) stands for the company only before 公司 and its like.
std::vector<Text> company_forms(TextView name, const nlp::Vocabulary& vocabulary) {
  std::vector<Text> forms;
  for (const Text& form : recognizers::short_names_of(name)) {
    const int common =
        recognizers::sounds_like_brand(form) ? recognizers::EVERYDAY_WORD : recognizers::RARE_WORD;
    if (vocabulary.frequency(form) < common) forms.push_back(form);
    for (const TextView ending : {U"公司", U"集团", U"厂"}) forms.push_back(concat(form, ending));
  }
  return forms;
}

// 艾力 and 阿卜杜拉 for 阿卜杜拉·艾力, and 欧阳 for 欧阳建国.
std::vector<Text> forms_of_chinese_name(TextView name) {
  std::vector<Text> forms;
  const std::vector<TextView> parts = split(name, NAME_DOTS);
  if (parts.size() > 1) {
    for (const TextView part : parts) {
      if (length(part) >= 2 && std::ranges::all_of(part, is_han)) forms.emplace_back(part);
    }
  } else if (recognizers::surname_length(name) == 2 && length(name) >= 3 &&
             std::ranges::all_of(name, is_han)) {
    forms.emplace_back(slice(name, 0, 2));
  }
  return forms;
}

std::vector<Text> short_forms(TextView name, Entity entity, const nlp::Vocabulary& vocabulary) {
  if (entity == Entity::Organization) return company_forms(name, vocabulary);
  if (entity != Entity::Person) return {};
  // Raman, for Priya Raman
  const TextView last_word = split(name, U" ").back();
  if (last_word.size() >= 3 && is_upper(last_word.front())) return {Text(last_word)};
  return forms_of_chinese_name(compact(name));
}

// A part of a name stands for the person where nothing runs on from it: 欧阳先生 and 欧阳与甲方, but not
// 欧阳路; a given name that is also a common word (阳光) only before a title.
bool names_the_person(TextView text, Range found, TextView name, const nlp::Vocabulary& vocabulary) {
  const TextView rest = slice_from(text, found.end);
  const TextView form = slice(text, found);
  if (recognizers::begins_with_title(rest)) return true;
  if (!contains_any_char(name, NAME_DOTS)) return recognizers::may_end_name_before(rest);
  return vocabulary.frequency(form) < recognizers::RARE_WORD;
}

// 华星|公司, and 钧衡|重装 where the company is 钧衡重型装备有限公司.
Offset end_of_short_name(TextView text, Range found, TextView company, const nlp::Vocabulary& vocabulary) {
  if (recognizers::KINDS_OF_BODY.suffix_of(slice(text, found)) > 0) return found.end;
  const Offset end = recognizers::end_of_company_words(text, found.end);
  if (end > found.end) return end;
  for (const Offset size : {2, 1}) {
    const Range longer{found.start, found.end + size};
    const bool ends_a_word =
        longer.end <= length(text) && vocabulary.word_at(text, longer.end).start == longer.end;
    if (ends_a_word && recognizers::abbreviates(slice(text, longer), company)) return longer.end;
  }
  return end;
}

// 高峰 in 高峰期, or in 提高|峰值.
bool is_inside_longer_word(TextView text, Range range, const nlp::Vocabulary& vocabulary) {
  if (range.length() > LONGEST_AMBIGUOUS_NAME || !is_han(text[range.start])) return false;
  const Range first = vocabulary.word_at(text, range.start);
  const Range last = vocabulary.word_at(text, range.end - 1);
  return first == last ? first != range : first.start < range.start && last.end > range.end;
}

// "Will" and "May" are names only with their capital.
bool is_lower_case_word(TextView found, Entity entity) {
  return (entity == Entity::Person || entity == Entity::Organization) && std::ranges::all_of(found, is_lower);
}

}  // namespace

Spans spread(TextView text, const Spans& spans, const nlp::Vocabulary& vocabulary) {
  // In place of a placeholder, each form carries the index of the span that it came from.
  KnownOriginals forms;
  for (Offset i = 0; i < std::ssize(spans); ++i) {
    if (is_spread(tag_of(spans[i].entity_type), slice(text, spans[i])))
      forms.add(slice(text, spans[i]), integer_text(i));
  }
  for (Offset i = 0; i < std::ssize(spans); ++i) {
    for (const Text& form : short_forms(slice(text, spans[i]), spans[i].entity_type, vocabulary))
      forms.add(form, integer_text(i));
  }

  Spans all = spans;
  for (const Edit& found : forms.find(text, KnownOriginals::Lines::Wrapped)) {
    const Span& source = spans[parse_integer(found.text).value()];
    Span span{found, source.entity_type, SPREAD_SCORE};
    if (is_lower_case_word(slice(text, span), span.entity_type)) continue;
    if (span.is(Entity::Organization))
      span.end = end_of_short_name(text, span, slice(text, source), vocabulary);
    // 欧阳 of 欧阳建国, or of 欧阳先生, where the surname alone was masked.
    const Text source_name = compact(slice(text, source));
    const bool is_part_of_name =
        span.is(Entity::Person) && (length(compact(slice(text, span))) < length(source_name) ||
                                    recognizers::surname_length(source_name) == length(source_name));
    if (is_part_of_name && !names_the_person(text, span, slice(text, source), vocabulary)) continue;
    if (!is_inside_longer_word(text, span, vocabulary)) all.push_back(span);
  }
  return resolve_overlaps(text, all);
}

KnownOriginals spread_originals(const Mapping& mapping) {
  KnownOriginals originals;
  for (const auto& [placeholder, original] : mapping) {
    const auto parsed = parse_numbered_placeholder(placeholder);
    if (!parsed || !is_spread(parsed->tag, original)) continue;
    // 开户行：待定 is masked after its label, and names nobody anywhere else.
    if (!labels::is_filler(original)) originals.add(original, placeholder);
  }
  return originals;
}

}  // namespace velmora
