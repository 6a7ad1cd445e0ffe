// Spans that turn out to be the wording of a clause or a title.
#include "core/anonymization/fusion/range_fusion.h"
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/anonymization/rules/postal_address.h"

namespace velmora::rules {
namespace {

// The marker that ends a name, and the endings that show the text before it to be one.
const Regex RE_CLAUSE_SWALLOW_PREDICATE{UR"((是|根据|，|。|；))"};
const Regex RE_PROPER_ORG_PREFIX{
    UR"((?:公司|集团|控股|中心|学院|协会|银行|事务所|厂|）|\))\s*$|^[A-Za-z][A-Za-z0-9]{1,}$)"};

// A character of a project's name, which stops short of a house number: an address stays masked.
constexpr TextView TITLE_CHARACTER = UR"((?:(?!\d号)[^\s，。；：,;:《》]))";
// 项目名称：朝阳区污水处理工程
const Regex RE_PROJECT_NAME_LABEL{
    concat(UR"((?:项目|工程)名称\h*+(?:[:：]|(?<=\t))\h*+()", TITLE_CHARACTER, U"{2,60}(?:项目|工程))")};
// 朝阳区污水处理工程施工合同, on a line of its own.
const Regex RE_PROJECT_CONTRACT_TITLE{
    concat(UR"((?m)^\h*+《?()", TITLE_CHARACTER,
           UR"({2,60}(?:项目|工程)[\u4e00-\u9fff]{0,10}(?:合同|协议)书?)》?\h*+$)")};

}  // namespace

Spans shrink_org_span_swallowing_clause(TextView text, const Spans& spans, Language language) {
  if (language != Language::Zh) return spans;
  return transformed(spans, [&](const Span& span) {
    if (!span.is(Entity::Organization, Entity::Location, Entity::Gpe)) return span;
    const Match marker = RE_CLAUSE_SWALLOW_PREDICATE.search(slice(text, span));
    if (!marker || marker.start() < 2) return span;
    const TextView head = trim_right(after(text, span.start, marker.start()));
    return RE_PROPER_ORG_PREFIX.found_in(head) ? span.with_range({span.start, span.start + length(head)})
                                               : span;
  });
}

Spans reject_narrative_clause_org_after_merge(TextView text, const Spans& spans, Language language) {
  if (language != Language::Zh) return spans;
  return without(spans, [&](const Span& span) {
    return span.is(Entity::Organization) && cn_org_span_is_narrative_clause(slice(text, span));
  });
}

Spans drop_location_spans_in_project_title_ranges(TextView text, const Spans& spans, Language language) {
  if (language != Language::Zh) return spans;
  const Ranges names = RE_PROJECT_NAME_LABEL.find_ranges(text, 1);
  const Ranges titles = RE_PROJECT_CONTRACT_TITLE.find_ranges(text, 1);
  return without(spans, [&](const Span& span) {
    return span.is(Entity::Location, Entity::Gpe) &&
           (overlaps_any(span, names) || overlaps_any(span, titles)) &&
           !snippet_looks_like_postal_address(slice(text, span));
  });
}

}  // namespace velmora::rules
