// Buildings, plant and materials that the model takes for organisations or places.
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/anonymization/rules/entity_waiver/entity_waiver.h"
#include "core/anonymization/rules/match_ranges.h"

namespace velmora::rules {
namespace {

// How far to look on both sides of a span for a phrase that overlaps it. 楼零星工程 with eight
// characters before it is 13 long, so it can begin 12 characters ahead of the span.
constexpr Offset LONGEST_PHRASE = 40;

const Regex RE_CN_NARRATIVE_BUILDING_WORK_PHRASE{
    UR"([\u4e00-\u9fff]{2,8}楼零星工程|博艺楼[一二三四五六七八九十\d]+层通道|签证\s*\d+\s*)"
    UR"([\u4e00-\u9fff]{2,8}楼[一二三四五六七八九十\d]+层射灯安装工程)"};
const Regex RE_BOQ_PAINT_PUTTY_MATERIAL_CTX{
    UR"((?:腻子种类|外墙腻子|外墙漆|油漆品种|涂漆遍数|乳胶漆|固康|立邦))"};
const Regex RE_CN_BIZ_CARD_BEFORE_KACHU{
    UR"((?:订单|会员|身份|银行|信用|社保|医保|借记|贷记|储值|充值|门禁|员工|工作|学生|工资|增值|数据|)"
    UR"(访客|入园|考勤|一卡通|联名|实体|虚拟|数字|礼品|提货|停车|加油|公交|交通|饭|门|房|读|写|制|开发|)"
    UR"(核销|兑换|IC|SIM|NFC)卡$)"};
const Regex RE_UTILITY_STATION{
    UR"(公用站房|)"
    UR"((?:废水|污水|循环水|纯水|脱盐水|蒸汽|凝结水|补水|中水|雨水|给水|软化水|除盐水|循环冷却水|)"
    UR"(冷冻水|热水|换热|升压|降压|真空|空压)站|(?:氧|氮|氢|氩|乙炔)气站|仪表空气站|工艺压缩空气站)"};
const Regex RE_CENTRAL_PIPE{UR"(中央管(?:排(?:钢管(?:焊接)?|试漏(?:装置)?)|排泄漏(?:试验)?(?:装置)?))"};

}  // namespace

// An overlap is enough, so a span that holds just the 博艺楼 of 博艺楼零星工程 counts.
bool span_overlaps_cn_narrative_building_work_phrase(TextView text, Range range) {
  return overlaps_any(range, matches_near(RE_CN_NARRATIVE_BUILDING_WORK_PHRASE, text, range, LONGEST_PHRASE));
}

// The whole name has to match: 氮气站 is a facility, but 华星氮气站 is not one here.
bool cn_compact_looks_like_utility_station_facility(TextView name) {
  return RE_UTILITY_STATION.matches(name);
}

bool cn_compact_looks_like_central_pipe_or_sprinkler_equipment(TextView name) {
  return contains(name, U"雨淋循环水泵") || RE_CENTRAL_PIPE.matches(name);
}

// The window includes the span, which is itself one match, so more than one means another paint
// word nearby. 立邦 alone gives one and fails; 外墙漆：立邦 gives two.
bool is_cn_paint_material(TextView text, Range range) {
  return RE_BOQ_PAINT_PUTTY_MATERIAL_CTX.matches(slice(text, range)) &&
         RE_BOQ_PAINT_PUTTY_MATERIAL_CTX.find_ranges(around(text, range, 40, 40)).size() > 1;
}

bool is_cn_card_word_fragment(TextView text, Range range) {
  // Looks back from one character past the start, so that the span's own 卡 is in the window: for
  // the 卡处 of 会员卡处理 it ends in 会员卡.
  return equals_any(slice(text, range), {U"卡处", U"卡出"}) &&
         RE_CN_BIZ_CARD_BEFORE_KACHU.found_in(before(text, range.start + 1, 8));
}

// The lists are found once for the whole text and then shared by all spans. A proper organisation
// name stays even inside a list.
Spans suppress_org_in_generic_facility_inventory_lists(TextView text, const Spans& spans) {
  const Ranges lists = generic_facility_inventory_lists(text);
  return without(spans, [&](const Span& span) {
    return span.is(Entity::Organization) && span_in_generic_facility_inventory_list(text, span, lists) &&
           !holds_proper_org_name(slice(text, span));
  });
}

}  // namespace velmora::rules
