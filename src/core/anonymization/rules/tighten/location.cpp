// Places in running prose.
#include "base/regex.h"
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/anonymization/rules/match_ranges.h"
#include "core/anonymization/rules/postal_address.h"
#include "core/anonymization/rules/tighten/rewrite.h"
#include "core/anonymization/rules/tighten/tighten.h"

namespace velmora::rules {
namespace {

const Regex RE_COOPERATION{UR"((?:合作关系|互利共赢|双方|拟与|进一步合作|并使))"};
// 正在建设连通阿拉木图
const Regex RE_MOTION_VERB{
    UR"(\s*+(?:正在|拟|将)?(?:建设|规划)?\s*+(?:连接|连通|通往|直达|抵达)\s*+([\u4e00-\u9fff]{2,8}))"};
const Regex RE_LARGEST_CITY{UR"(^([\u4e00-\u9fff]{2,12})最大城市$)"};
// The 山脉以 of 乌拉尔山脉以东西伯利亚.
const Regex RE_LANDFORM_BEFORE{
    UR"((?:山脉|高原|平原|丘陵|盆地|沙漠|半岛|群岛|国境|国界|边境|流域|沿线|海岸)[，、]?以$)"};
const Regex RE_PROJECT_WORD{UR"((?:工程|项目|施工合同|补充协议))"};

// The 楼 of 3楼.
bool is_unit_of_a_number(TextView text, Range range, TextView name) {
  // A unit here is one Han character, so a longer name passes however many digits stand before it.
  // `range` is a copy, so stepping back over blanks leaves the caller's span as it was.
  if (name.size() != 1 || !is_han(name[0])) return false;
  while (is_one_of(char_at(text, range.start - 1), U" \t\u3000")) --range.start;
  return is_digit(char_at(text, range.start - 1));
}

bool is_clause(TextView name) {
  return RE_COOPERATION.found_in(name) || is_cn_geo_descriptive_clause_not_address(name) ||
         is_cn_facility_engineering_clause_not_address(name) || RE_SITE_IMPROVEMENT.found_in(name);
}

// The first case that fits decides. The widening of 高加索 by the character before it comes ahead of
// the two tests that drop a span, and a span that fits no case is returned unchanged.
Spans tighten_location(TextView text, const Span& span) {
  const TextView frag = slice(text, span);
  const Text name = compact(frag);
  const TextView left = left_of(text, span, 12);
  if (name.starts_with(U"高加索") && is_one_of(char_at(text, span.start - 1), U"外南北大")) {
    return {span.with_range({span.start - 1, span.end})};
  }
  if (is_unit_of_a_number(text, span, name) || is_clause(name)) return {};
  if (const Match motion = RE_MOTION_VERB.match(frag)) return {narrowed(span, motion.range(1))};
  // 哈萨克斯坦最大城市 after 同时也是 is cut to 哈萨克斯坦. The pattern runs on the compacted name, so its range
  // must be mapped back onto `frag` before it can narrow the span.
  if (const Match city = RE_LARGEST_CITY.full_match(name); city && trim_right(left).ends_with(U"同时也是")) {
    return {narrowed(span, Range{0, uncompacted(frag, city.range(1)).end})};
  }
  // In 东西伯利亚 after 乌拉尔山脉以, the 东 belongs to 以东, so the span starts one character later, at 西伯利亚.
  // Asking for more than two characters leaves at least two after the cut.
  if (name.size() > 2 && is_one_of(name[0], U"东南西北") && std::ranges::all_of(name, is_han) &&
      left.ends_with(U"以") && RE_LANDFORM_BEFORE.found_in(left)) {
    return {narrowed(span, uncompacted(frag, {1, length(name)}))};
  }
  return {span};
}

// The range stays as it is and only the label changes, so the whole phrase around 工程 or 项目 remains
// covered.
Span promote_project(TextView text, const Span& span) {
  return RE_PROJECT_WORD.found_in(slice(text, span)) ? span.with_entity(Entity::Organization) : span;
}

}  // namespace

Spans tighten_location_entity_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Location, Entity::Gpe}, tighten_location);
}

Spans promote_project_like_location_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Location, Entity::Gpe}, promote_project);
}

}  // namespace velmora::rules
