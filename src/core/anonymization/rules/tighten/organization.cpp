// Organisations without the wording that the model takes in around them.
#include "base/regex.h"
#include "core/anonymization/recognizers/company_names.h"
#include "core/anonymization/recognizers/person_names.h"
#include "core/anonymization/recognizers/places.h"
#include "core/anonymization/recognizers/recognizers.h"
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/anonymization/rules/tighten/parties.h"
#include "core/anonymization/rules/tighten/rewrite.h"
#include "core/anonymization/rules/tighten/tighten.h"

namespace velmora::rules {
namespace {

// Compared with the whole compacted span, so a longer name that merely contains 聘用 is not dropped.
constexpr TextView NOT_NAMES[] = {U"被聘用", U"聘用", U"拟聘用", U"摊销费", U"涂喷烘→", U"涂喷烘"};

const Regex RE_INSTITUTION_SUFFIX{
    UR"((?:有限责任公司|股份有限公司|有限公司|公司|集团|分公司|支行|分行|总行|学院|大学|学校|中学|小学|)"
    UR"(医院|研究院|研究所|中心))"};
// 中国)有限公司, and the 某某科技 before its bracket.
const Regex RE_END_OF_BRACKETED_NAME{
    UR"(^[A-Za-z\u4e00-\u9fff]{1,16}\)\s*(?:有限责任公司|股份有限公司|有限公司|公司))"};
// The `$` ties the name to the end of the searched window, so it must touch the bracket that
// follows it.
const Regex RE_NAME_BEFORE_BRACKET{UR"([\u4e00-\u9fffA-Za-z0-9·]{2,64}$)"};
// 1）
const Regex RE_LIST_NUMBER{UR"(^\s*\d+\s*[)）]\s*)"};

const Regex RE_JOINT_BUILDING_WORD{UR"((?:双方|共同|建设|甲方|乙方|丙方|丁方))"};
// 课程资源华星产业学院
const Regex RE_RESOURCES_BEFORE_COLLEGE{UR"((?:设备|产品|硬件|软件|资源|方案|课程|平台).{0,48}产业学院$)"};
// 开户行为
const Regex RE_ACCOUNT_BANK_LABEL{UR"(^开户行(?:位于|为|是|：|:)?\s*)"};
const Regex RE_BRANCH_ENDING{UR"((?:支行|分行|总行|营业部)$)"};

// 本协议或某某公司
const Regex RE_AGREEMENT_OR_COMPANY{UR"(^(本协议|该协议|此协议)或([\u4e00-\u9fffA-Za-z0-9·]{1,28}公司)$)"};
// 某某公司对因本协议
const Regex RE_COMPANY_BEFORE_LIABILITY{
    UR"(^([\u4e00-\u9fffA-Za-z0-9·（）]{1,56}?公司)(?=(?:对由于|对因为|对因|对于|在对|与(?:本|该|)"
    UR"(此)?协议或|因|为|向|根据|按照|就|关于)(?!公司)))"};
// 某某有限公司保证其
const Regex RE_COMPANY_BEFORE_GUARANTEE{
    UR"(^([\u4e00-\u9fffA-Za-z0-9·（）]{1,56}?(?:有限责任公司|股份有限公司|有限公司|印钞厂))(?=保证其|)"
    UR"(向|指派的|和|，|；))"};
// 500元支付给某某公司
const Regex RE_PAYEE{UR"((?:支付|退还|转付|偿付)给([\u4e00-\u9fffA-Za-z0-9·]{1,24}公司)$)"};
const Regex RE_LEADING_FOREIGN_AMOUNT{UR"(^[0-9０-９，,．.]+(?:美金|人民币|港元|欧元|美元))"};
const Regex RE_YUAN_AMOUNT{UR"([0-9０-９，,．.][万亿]?元)"};
const Regex RE_ANY_AMOUNT{UR"([0-9０-９，,．.][万亿]?(?:元|美金|人民币|港元|欧元|美元))"};
// 给某某公司 after 支付.
const Regex RE_TO_COMPANY{UR"(^给([\u4e00-\u9fffA-Za-z0-9·]{1,24}公司)$)"};
const Regex RE_PAYMENT_VERB_BEFORE{UR"((?:支付|退还|转给|转付|偿付|划付|拨付|汇入|拨至)\s*$)"};

// 台北地方法院为第一审管辖法院: the court's name ends at 法院, and the rest of the clause says what it is.
const Regex RE_COURT_BEFORE_ITS_ROLE{UR"(^\p{sc=Han}{2,40}?(?:法院|仲裁委员会|仲裁院)(?=[为為是]))"};
// The 某某（北京）有限公司 of 某某（北京）有限公司负责实施.
const Regex RE_NAME_UP_TO_SUFFIX{
    UR"([\u4e00-\u9fffA-Za-z0-9·]{2,64}(?:[（(][^（）()]{1,20}[）)])?[\u4e00-\u9fffA-Za-z0-9·]{0,24}(?:)"
    UR"(有限责任公司|股份有限公司|有限公司|公司|集团|分公司|支行|分行|总行|学院|大学|学校|中学|小学|)"
    UR"(医院|研究院|研究所))"};
// The name goes on after the suffix: 大学生, 有限公司物联网创新中心.
const Regex RE_NAME_GOES_ON{UR"((?:生|物|联网|设计|竞赛|大赛|创新))"};
// The "ABC Technology " before a span that is only 有限公司.
const Regex RE_LEADING_SUFFIX{UR"(^(?:有限责任公司|有限公司|集团|公司))"};
const Regex RE_LATIN_NAME_BEFORE{UR"([A-Za-z][A-Za-z0-9&\.\- ]{1,40}$)"};
// 某某科技和某某有限公司
const Regex RE_JOINT_PHRASE{UR"(^([^和与及还]{2,32})([和与及]|还是)([^和与及还]{2,32}(?:公司|集团))$)"};

// A step's answer: the spans that stand for its input, or nothing to leave that to the next step.
using Outcome = std::optional<Spans>;

// Any one of the three tests is enough to drop the span. The list is compared without blanks, so 聘
// 用 counts as 聘用.
bool is_no_name(TextView text, Range range) {
  return is_cn_public_competition_name_span(text, range) ||
         is_cn_ministry_whitelist_policy_not_org(text, range) ||
         equals_any(compact(slice(text, range)), NOT_NAMES);
}

bool is_generic_institution(TextView text, Range range) {
  return should_drop_cn_generic_industry_college_org_span(text, range) ||
         should_drop_cn_generic_research_center_org_span(text, range);
}

// `span` widened to where `name` begins in the `window` characters before `position`.
Outcome widened_over(const Regex& name, TextView text, const Span& span, Offset position, Offset window) {
  const TextView left = before(text, position, window);
  const Match match = name.search(left);
  if (!match) return std::nullopt;
  // `left` may be shorter than `window` near the start of the text, so the match is placed by the
  // real length. With `position` 20, 12 characters in `left` and a match at 4, the span starts at
  // 20 - 12 + 4 = 12.
  return Spans{span.with_range({position - length(left) + match.start(), span.end})};
}

Outcome rejoin_bracketed_name(TextView text, const Span& span) {
  if (!is_one_of(char_at(text, span.start - 1), U"（(") ||
      !RE_END_OF_BRACKETED_NAME.matches_start(slice(text, span))) {
    return std::nullopt;
  }
  // The search ends before the bracket, because the name pattern has no bracket in it and must
  // reach the end of its window. For 华星科技(中国)有限公司 with a span from 中国, the bracket is at 4, the
  // name is found at 0, and the span grows to the full name.
  return widened_over(RE_NAME_BEFORE_BRACKET, text, span, span.start - 1, 79);
}

// `span` without a leading `prefix`, provided that `rest` is found in what remains.
Span without_prefix(TextView text, Span span, const Regex& prefix, const Regex& rest) {
  const TextView frag = slice(text, span);
  const Match match = prefix.match(frag);
  // 1）华星公司 loses its 1） because 公司 is still found after it. If the remainder does not satisfy
  // `rest`, the prefix may be part of the name and the span stays whole.
  if (match && rest.found_in(slice_from(frag, match.end()))) span.start += match.end();
  return span;
}

bool has_narrative_brand(TextView name) {
  // The first listed suffix that the name ends with decides, since the loop returns at once. What
  // stands before that suffix is the brand that gets judged.
  for (const TextView suffix : CN_BRANDED_INSTITUTION_SUFFIXES) {
    if (name.ends_with(suffix)) {
      return cn_industry_college_brand_is_narrative_only(name.substr(0, name.size() - suffix.size()));
    }
  }
  return false;
}

// The institution after 产业学院及, or the college after a list of resources.
Outcome pick_branded_institution(TextView text, const Span& span) {
  // The two contexts set different bars. After 产业学院及 the name needs four characters and must not
  // be generic; after a list of resources it needs six and a brand that is not mere narrative.
  // When neither bar is met, the span is left to the later steps.
  const TextView frag = slice(text, span);
  const bool after_college = contains(compact(frag), U"产业学院及");
  const bool after_resources = RE_RESOURCES_BEFORE_COLLEGE.found_in(frag);
  if (!after_college && !after_resources) return std::nullopt;
  const std::optional<Range> branded = extract_cn_branded_institution_suffix_offsets(frag);
  if (!branded) return std::nullopt;
  const Text name = compact(slice(frag, *branded));
  const bool generic = name.ends_with(U"产业学院") ? is_cn_generic_industry_college_type_reference(name)
                                                   : has_narrative_brand(name);
  if ((after_college && !generic && name.size() >= 4) ||
      (after_resources && name.size() >= 6 && !has_narrative_brand(name))) {
    return Spans{narrowed(span, *branded)};
  }
  return std::nullopt;
}

// Tells a payment from other uses of 给. A foreign amount must open the span and a 元 amount may
// stand anywhere in it, while an amount outside it counts within the 200 characters before.
bool follows_an_amount(TextView text, Range range) {
  const TextView frag = slice(text, range);
  return RE_LEADING_FOREIGN_AMOUNT.matches_start(frag) || RE_YUAN_AMOUNT.found_in(frag) ||
         RE_ANY_AMOUNT.found_in(left_of(text, range, 200));
}

// The forms are tried in order and the first that fits answers. Most of them cut off a clause, and
// where that clause may name another company, the cut goes through `cut_keeping_companies` or
// `companies_in` so that it stays masked.
Outcome cut_clause(TextView text, const Span& span) {
  const TextView frag = slice(text, span);
  if (const Match match = RE_AGREEMENT_OR_COMPANY.full_match(frag))
    return Spans{narrowed(span, match.range(2))};
  // In both patterns the name is group 1 and starts at the beginning of the span, so its end is
  // also the number of characters to keep. The clause word is only looked ahead at, and thus falls
  // into the rest that is searched for further companies.
  for (const Regex* clause : {&RE_COMPANY_BEFORE_LIABILITY, &RE_COMPANY_BEFORE_GUARANTEE}) {
    if (const Match company = clause->match(frag)) return cut_keeping_companies(text, span, company.end(1));
  }
  // In 华星有限公司将500元支付给远东公司 the payer is looked for before the verb and the payee is group 1, so
  // both are returned and the amount and verb between them are let go.
  if (const Match payee = RE_PAYEE.search(frag); payee && follows_an_amount(text, span)) {
    Spans parties = companies_in(text, narrowed(span, Range{0, payee.start()}));
    parties.push_back(narrowed(span, payee.range(1)));
    return parties;
  }
  // Here the verb lies outside the span, so it must end the 12 characters to the left. Without it,
  // 给 might belong to the wording of something other than a payment.
  if (const Match payee = RE_TO_COMPANY.full_match(frag);
      payee && RE_PAYMENT_VERB_BEFORE.found_in(left_of(text, span, 12))) {
    return Spans{narrowed(span, payee.range(1))};
  }
  if (const Match court = RE_COURT_BEFORE_ITS_ROLE.match(frag)) return Spans{narrowed(span, court.range())};
  if (const std::optional<Offset> alias = alias_definition_start(frag)) {
    return cut_keeping_companies(text, span, *alias);
  }
  return std::nullopt;
}

// Cuts what follows the institution's suffix: 某某（北京）有限公司负责实施 keeps the name and drops 负责实施. A name
// that already reaches the end of the span is passed on to the next steps.
Outcome cut_after_suffix(TextView text, const Span& span, const Span& original) {
  const TextView frag = slice(text, span);
  const Match name = RE_NAME_UP_TO_SUFFIX.match(frag);
  if (!name || name.end() == length(frag)) return std::nullopt;
  // 某某大学生 has its suffix at 大学, but the 生 after it shows that the cut would be wrong. The model's
  // span is then returned as it came, including any prefix that `tighten_org` had removed.
  if (RE_NAME_GOES_ON.found_in(slice_from(frag, name.end()))) return Spans{original};
  return cut_keeping_companies(text, span, name.end());
}

// A span that is just 有限公司 gets this far because `cut_after_suffix` finds nothing behind the
// suffix and gives no answer. The Latin pattern allows blanks, so the one between the name and
// 有限公司 is bridged.
Outcome rejoin_latin_name(TextView text, const Span& span) {
  if (!RE_LEADING_SUFFIX.matches_start(slice(text, span))) return std::nullopt;
  return widened_over(RE_LATIN_NAME_BEFORE, text, span, span.start, 48);
}

Outcome split_joint_phrase(TextView text, const Span& span) {
  const Match joint = RE_JOINT_PHRASE.full_match(slice(text, span));
  if (!joint) return std::nullopt;
  const Span right = narrowed(span, joint.range(3));
  // The left side has to prove itself a named organisation, while the right side is kept for its
  // 公司 or 集团 ending. The role words are stripped for the test alone; the span that is returned
  // still has them.
  if (!cn_joint_left_looks_like_named_org(cn_org_fragment_after_discourse_role_strip(joint.text(1)))) {
    return Spans{right};
  }
  return Spans{narrowed(span, joint.range(1)), right};
}

// Elizabeth O'Donnell-Smyth女士
constexpr Offset LONGEST_TITLED_NAME = 40;
// 陈嘉欣（董事）
const Regex RE_NAME_AND_BRACKETED_TITLE{UR"(^(\p{sc=Han}{2,4})[（(](\p{sc=Han}{2,4})[）)]$)"};

// 梁先生应常驻酒店 is what the person does, and 陈嘉欣（董事） says what the person is, not a company: only
// the name is masked.
Outcome person_before_title(TextView text, const Span& span) {
  const TextView frag = slice(text, span);
  // Both halves must pass: the bracket has to hold a known title and the part before it has to
  // look like a name. Two to four Han characters before a bracket could otherwise be a short
  // company name.
  if (const Match titled = RE_NAME_AND_BRACKETED_TITLE.match(frag);
      titled && recognizers::is_title(titled.text(2)) && recognizers::looks_like_name(titled.text(1))) {
    return Spans{{narrowed(span, titled.range(1)).with_entity(Entity::Person)}};
  }
  // Tries ever longer beginnings of the span until one ends in a title and the rest may follow a
  // name. For 梁先生应常驻酒店 that is 梁先生: `end` is 3, the title takes 2, and the person's span is the
  // single character 梁.
  for (Offset end = 2; end <= length(frag) && end <= LONGEST_TITLED_NAME; ++end) {
    const Offset title = recognizers::title_after_name(slice(frag, 0, end));
    if (title > 0 && recognizers::may_end_name_before(slice_from(frag, end))) {
      return Spans{{Range{span.start, span.start + end - title}, Entity::Person, span.score}};
    }
  }
  return std::nullopt;
}

// 一家特拉华州公司 describes a party, of which only the place is masked; 其香港办事处 is an office of a party
// named elsewhere.
Outcome place_of_a_party(TextView text, const Span& span) {
  const TextView frag = slice(text, span);
  // Looks for the split where all that remains is a generic word: in 特拉华州公司 `kind` stops at 4,
  // before 公司. Starting at 1 leaves at least one character for the place, and reaching the end
  // means that there was no such word.
  Offset kind = 1;
  while (kind < length(frag) && !recognizers::is_generic_organization(slice_from(frag, kind))) ++kind;
  const TextView place = slice(frag, 0, kind);
  const bool is_place = recognizers::without_leading_places(place).empty() ||
                        ends_with_any(place, {U"州", U"岛", U"国", U"省", U"邦"});
  if (kind == length(frag) || !is_place) return std::nullopt;
  const TextView before = left_of(text, span, 4);
  if (before.ends_with(U"一家"))
    return Spans{{Range{span.start, span.start + kind}, Entity::Location, span.score}};
  const bool owned = recognizers::ROLE_WORDS.suffix_of(before) > 0 ||
                     is_one_of(char_at(text, span.start - 1), U"其我贵本该");
  const bool is_office = equals_any(slice_from(frag, kind), {U"办事处", U"联络处", U"代表处"});
  // An empty list and no answer differ here. The empty list drops 其香港办事处 for good, whereas
  // `std::nullopt` sends an office without an owner before it through the remaining steps.
  return owned && is_office ? Outcome(Spans{}) : std::nullopt;
}

// The first step with an answer ends the work. The steps that judge persons, places and broken
// brackets see the model's own span, since some of them read the characters right before it; the
// prefixes are removed afterwards, and the later steps work on the shortened span.
Spans tighten_org(TextView text, const Span& original) {
  if (is_no_name(text, original)) return {};
  if (Outcome outcome = person_before_title(text, original)) return *outcome;
  if (Outcome outcome = place_of_a_party(text, original)) return *outcome;
  if (Outcome outcome = rejoin_bracketed_name(text, original)) return *outcome;

  Span span = without_prefix(text, original, RE_LIST_NUMBER, RE_INSTITUTION_SUFFIX);
  span = without_prefix(text, span, RE_CN_ORG_ACTION_PREFIX, RE_INSTITUTION_SUFFIX);
  if (RE_JOINT_BUILDING_WORD.found_in(slice(text, span))) {
    if (const std::optional<Range> branded =
            extract_cn_branded_institution_suffix_offsets(slice(text, span))) {
      // This narrowing gives no answer yet: unless the institution is generic, the shorter span
      // goes on through the steps below.
      span = narrowed(span, *branded);
      if (is_generic_institution(text, span)) return {};
    }
  }
  if (Outcome outcome = pick_branded_institution(text, span)) return *outcome;
  // 开户行为华星银行北京支行 must lose its label before the cuts. `cut_after_suffix` would see a name that
  // runs from 开户行 to the end of the span, find nothing to cut, and the label would stay masked.
  span = without_prefix(text, span, RE_ACCOUNT_BANK_LABEL, RE_BRANCH_ENDING);

  if (Outcome outcome = cut_clause(text, span)) return *outcome;
  if (Outcome outcome = cut_after_suffix(text, span, original)) return *outcome;
  if (Outcome outcome = rejoin_latin_name(text, span)) return *outcome;
  if (Outcome outcome = split_joint_phrase(text, span)) return *outcome;
  // Spans that an earlier step answered do not come here, so this test for generic institutions
  // covers just those that went through all the steps unanswered.
  return is_generic_institution(text, span) ? Spans{} : Spans{span};
}

}  // namespace

Spans tighten_org_entity_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Organization}, tighten_org);
}

}  // namespace velmora::rules
