// Names of organisations that have a form of their own, which the model misses or misjudges.
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/anonymization/rules/entity_waiver/entity_waiver.h"
#include "core/anonymization/rules/party_labels.h"
#include "core/anonymization/rules/standards_body_party.h"

namespace velmora::rules {
namespace {

constexpr double PROMOTED_SCORE = 0.9;

// The left edge of a name: the start of a line, punctuation, or a preposition.
constexpr TextView PREFIX_BEFORE_EMBEDDED_GEO_ORG =
    UR"((?:^|(?<=\n)|(?<=[由与对向和及经按通过与])|(?<=建设)|)"
    UR"([\s，。；：\uFF1A\u201c\u201d\u2018\u2019「」『』《》]|)"
    UR"([「『《（(])(?:[由与对向和及经按通过与])?)";
constexpr TextView PREFIX_OK_BEFORE_CN_ORG_MINISTRY =
    UR"((?:^|[\s，。；：\uFF1A（(]|(?<=[由与对向和及经按通过与])))";

// 华星（北京）科技有限公司; group 2 is what the brackets hold. It ends at the first 公司.
const Regex RE_CN_ORG_PAREN_EMBEDDED_FULL_COMPANY{concat(
    PREFIX_BEFORE_EMBEDDED_GEO_ORG, UR"(([\w·\-－]{2,28}+[（(]([\w·\-－]{2,24})[）)][\w·\-－]{2,56}?公司))")};
constexpr auto BLOCKED_CN_ORG_PAREN_EMBEDDED_INNER =
    std::to_array<TextView>({U"盖章", U"签字", U"签名", U"公章", U"签章", U"合同专用章", U"日期"});
// 中车-某某轨道车辆修造中心
const Regex RE_CN_ORG_HYPHEN_RAIL_FACILITY{
    concat(PREFIX_BEFORE_EMBEDDED_GEO_ORG,
           UR"(([\u4e00-\u9fffA-Za-z0-9·]{2,6}[\-－—])"
           UR"([\u4e00-\u9fffA-Za-z0-9·]{2,16})"
           UR"([\u4e00-\u9fffA-Za-z0-9·\-－—]{0,48})"
           UR"((?:轨道车辆修造中心|轨道交通(?:装备)?(?:制造)?中心)))")};
// 原铁道部第三设计研究院, 交通部公路科学研究院
const Regex RE_CN_ORG_MINISTRY_DESIGN_RESEARCH_INST{
    concat(PREFIX_OK_BEFORE_CN_ORG_MINISTRY,
           UR"(((?:原)?[\u4e00-\u9fff]{2,22}部第[\u4e00-\u9fff\d]{1,8}(?:设计)?研究院))")};
const Regex RE_CN_ORG_MINISTRY_GENERIC_RESEARCH_INST{concat(
    PREFIX_OK_BEFORE_CN_ORG_MINISTRY, UR"(((?:原)?[\u4e00-\u9fff]{2,22}部[\u4e00-\u9fff]{1,24}研究院))")};
// A 部 that is no ministry.
const Regex RE_OTHER_BU{UR"([全内外局总]部|部[分门件署]|的)"};
// The words of the sentence that a match at the start of a line takes along: 本合同由|华星（北京）…
const Regex RE_SENTENCE_LEAD{UR"(^[^（(]*(?:[由与对向及经按]|通过|委托|[甲乙丙丁]方[为是系]?)(?=[^（(]{2}))"};

// A product that is named after its vendor, who is group 1.
constexpr TextView RE_WEIPU_PRODUCT_SUFFIX =
    UR"((?:论文检测系统|毕业设计[（(]论文[）)]管理系统|毕业论文[（(]设计[）)]管理系统))";
const Regex RE_WEIPU_SYSTEM_NAME{concat(U"(维普)", RE_WEIPU_PRODUCT_SUFFIX)};

Range without_sentence_lead(TextView text, Range name) {
  const Match lead = RE_SENTENCE_LEAD.search(slice(text, name));
  return {name.start + (lead ? lead.end() : 0), name.end};
}

// Brackets in a name hold its seat or 集团; a role or a note in them shows a sentence.
bool is_part_of_a_name(TextView text, Range inner, const Spans& spans) {
  const TextView word = slice(text, inner);
  if (equals_any(word, BLOCKED_CN_ORG_PAREN_EMBEDDED_INNER) || is_party_role(word) || contains(word, U"称")) {
    return false;
  }
  return equals_any(word, {U"中国", U"集团"}) || std::ranges::any_of(spans, [&](const Span& span) {
           return span.is(Entity::Location, Entity::Gpe, Entity::Organization) && span.overlaps(inner);
         });
}

}  // namespace

Spans promote_cn_structured_org_names(TextView text, const Spans& spans) {
  Spans result = spans;
  const auto add = [&](Range found) {
    const Range name = without_sentence_lead(text, found);
    const bool known = std::ranges::any_of(
        result, [&](const Span& span) { return span.is(Entity::Organization) && span.covers(name); });
    if (!known && !holds_cn_clause_word(slice(text, name))) {
      result.push_back({name, Entity::Organization, PROMOTED_SCORE});
    }
  };
  for (const Match& company : RE_CN_ORG_PAREN_EMBEDDED_FULL_COMPANY.find_all(text)) {
    // A span over this much of the name has a better start than the pattern can find.
    const Range core{company.start(2) - 3, company.end()};
    if (is_part_of_a_name(text, company.range(2), spans) && !covered_by_any(core, spans)) {
      add(company.range(1));
    }
  }
  std::ranges::for_each(standards_body_party_mentions(text), add);
  if (contains(text, U"轨道")) {
    std::ranges::for_each(RE_CN_ORG_HYPHEN_RAIL_FACILITY.find_ranges(text, 1), add);
  }
  if (!contains(text, U"研究院")) return result;
  for (const Regex* pattern :
       {&RE_CN_ORG_MINISTRY_DESIGN_RESEARCH_INST, &RE_CN_ORG_MINISTRY_GENERIC_RESEARCH_INST}) {
    for (const Range institute : pattern->find_ranges(text, 1)) {
      const TextView name = slice(text, without_sentence_lead(text, institute));
      if (contains(name, U"部") && !RE_OTHER_BU.found_in(name)) add(institute);
    }
  }
  return result;
}

Spans shrink_product_name_to_vendor(TextView text, const Spans& spans) {
  return transformed(spans, [&](const Span& span) {
    if (!span.is(Entity::Organization)) return span;
    const Match product = RE_WEIPU_SYSTEM_NAME.full_match(slice(text, span));
    return product ? span.with_range(product.range(1).shifted(span.start)) : span;
  });
}

}  // namespace velmora::rules
