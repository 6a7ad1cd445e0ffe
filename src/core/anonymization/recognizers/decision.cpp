// The semantic decision. The model was trained on news, and in a contract it takes many terms for names.
#include "core/anonymization/recognizers/company_names.h"
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/person_names.h"
#include "core/anonymization/recognizers/places.h"
#include "core/anonymization/recognizers/recognizers.h"
#include "core/nlp/hanlp_settings.h"

namespace velmora::recognizers {
namespace {

// The model's own entities score no more than this.
constexpr double MODEL_SCORE = 0.85;

// 《中华人民共和国民法典》, 《上海市劳动合同条例》
const Regex RE_LAW_TITLE{
    UR"(《[^《》\n]{2,60}(?:法|法典|条例|规定|办法|解释|细则|规则|规范|标准|准则|公约|通则|)"
    UR"(指引)(?:\([^()\n]{1,12}\))?》)"};
const Regex RE_CALENDAR_DATE{
    UR"((?:19|20)[0-9]{2}|[0-9一二三四五六七八九十] ?月 ?[0-9一二三四五六七八九十]{1,3} ?[日号])"};
// The country whose law applies is no secret.
const Regex RE_COUNTRY_OF_LAW{
    UR"(中华人民共和国|中华民国|[我全]国|[国境][内外]|大陆|内地|北京(?=时间)|中国(?:大陆|内地|境内|)"
    UR"((?=[的现行]{0,3}法|境外|国家|人民|公民|政府|有关|相关)))"};
const Regex RE_NUMERALS{UR"([零〇一二三四五六七八九十百千万亿壹贰叁肆伍陆柒捌玖拾佰仟元圆角分整0-9., ]+)"};

// 施工 and 商标权, but not 高峰. Only a guess is doubted so; a label vouches for any name.
bool is_common_word(const Passage& passage, TextView name) {
  if (!is_han(name[0])) return false;
  const bool may_run_on = name.size() > 4 || (name.size() > 2 && surname_length(name) > 0);
  if (!may_run_on && !could_be_name(name)) return true;
  if (name.size() == 3 && is_one_of(name.back(), U"权证费款税单")) {
    return passage.vocabulary.frequency(after(name, 0, 2)) >= RARE_WORD;
  }
  return passage.vocabulary.frequency(name) >= RARE_WORD && !looks_like_name(name) &&
         !sounds_like_brand(name);
}

// The 方 of 转让方应 is no surname.
bool ends_a_role(const Passage& passage, const Span& span) {
  return span.length() <= 3 && ROLE_WORDS.suffix_of(before(passage.text, span.start + 1, 4)) > 1;
}

bool is_no_person(const Passage& passage, const Span& span) {
  if (ends_a_role(passage, span)) return true;
  return span.score <= LIKELY && is_common_word(passage, slice(passage.text, span));
}

// 开封 of 未开封: a verb after its negation, or the end of a word that the tagger reads as one, is no place.
// Words of the dictionary are not asked: 湖南宁远 holds 南宁.
bool ends_a_longer_word(const Passage& passage, const Span& span) {
  const TextView text = passage.text;
  if (span.length() > 2 || span.start == 0 || !is_han(text[span.start - 1])) return false;
  if (is_one_of(text[span.start - 1], U"未不没勿")) return true;
  const Range tagged = passage.artifacts.word_at(span.start);
  return tagged.start < span.start && tagged.end >= span.end;
}

bool is_nobody(const Passage& passage, const Span& span) {
  const TextView name = trim(slice(passage.text, span));
  // 李 of 李总, and 慕容, a word too, before 总.
  if (span.is(Entity::Person) && title_after(passage.text, span) > 0) return ends_a_role(passage, span);
  if (name.size() < 2 || nlp::is_zh_stopword(name) || nlp::is_zh_punct(name)) return true;
  if (span.is(Entity::Organization)) return is_generic_organization(name) || name.ends_with(U"族");
  if (span.is(Entity::Person) && is_no_person(passage, span)) return true;
  if (span.is(Entity::Location) && span.score <= MODEL_SCORE && ends_a_longer_word(passage, span))
    return true;
  if (span.score > MODEL_SCORE) return false;

  if (span.is(Entity::DateTime)) return !RE_CALENDAR_DATE.found_in(name);
  return RE_NUMERALS.matches(name) || is_generic_organization(name) ||
         RE_COUNTRY_OF_LAW.match(passage.text, span.start).end() >= span.end;
}

}  // namespace

Spans decide(const Passage& passage, const Spans& candidates) {
  const TextView text = passage.text;
  const Ranges laws = RE_LAW_TITLE.find_ranges(text);
  return without(candidates, [&](const Span& span) {
    if (!span.is(Entity::Person, Entity::Organization, Entity::Location, Entity::DateTime)) return false;
    const bool company = span.is(Entity::Organization) && contains(slice(text, span), U"公司");
    return is_nobody(passage, span) || (!company && covered_by_any(span, laws));
  });
}

}  // namespace velmora::recognizers
