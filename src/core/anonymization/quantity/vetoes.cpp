/*
 * Decides whether a number before a unit word measures nothing, so that it can stay readable.
 * is_not_quantity passes a candidate through a table of small predicates, and a single yes is
 * enough. The predicates are tied to particular units, and most then look at the number's form or
 * at the words beside it, through helpers that cut pieces out of the segment. They keep no state,
 * so their order does not change the answer. The offsets of a candidate must belong to the very
 * segment it carries. Prison terms have a separate function because they are judged by the start
 * of a range.
 */
#include "core/anonymization/quantity/vetoes.h"

#include "base/regex.h"
#include "core/anonymization/quantity/exempt_spans.h"
#include "core/anonymization/quantity/numerals.h"

namespace velmora::quantity {
namespace {

constexpr TextView CN_LEGAL_PARTY_FANG_DIGITS = U"一二三四五六七八九壹贰叁肆伍陆柒捌玖";
// A decimal has the same form as a clause number, so a unit listed here leaves its decimals
// readable. With 元 added, 2.5元 would pass for clause 2.5.
constexpr TextView OUTLINE_SENSITIVE_SHORT_UNITS = U"下条款章节项页册卷篇号本方";
constexpr TextView FEAS_JIE_TOPIC_CONTINUATIONS = U"能约水电煤油气排";

// At least one dot is required: 9.1 and 2.3.1 match, 14 does not.
const Regex RE_OUTLINE_NUMBER{UR"(\d++(?:\.\d++)++)"};
const Regex RE_CN_NUMERALS{concat(cn_numeral(), U"+")};
const Regex RE_NUMERALS_AND_DIGITS{concat(U"[", CN_NUMERAL_UNIT_CHARS, U"0-9０-９]+")};
// Three digits at most, so that a calendar year such as 2026 is not taken for a count.
const Regex RE_SMALL_COUNT{concat(cn_numeral(), U"+|[0-9０-９]{1,3}")};
// The sign is part of the candidate's number, so the second half of 一+二期 may arrive as +二.
const Regex RE_PHASE_NUMBER{concat(UR"(\+?(?:)", cn_numeral(), U"|[0-9０-９]{1,2})")};
const Regex RE_YEAR{UR"((?:19|20)\d{2})"};

const Regex RE_BELT_AND_ROAD{BELT_AND_ROAD};
const Regex QUANTITY_PREFIX_BEFORE_SECTION_SERIAL{U"[共约达余平均每]$"};
const Regex RE_HEADING_WORD{UR"(\s++[\u4e00-\u9fff])"};
// The longest label, 净利润率 with sixteen characters in brackets and 为, takes 4 + 18 + 1 = 23
// characters. The 32 that the veto looks at leave room for blanks.
const Regex RE_FINANCIAL_RATIO{UR"((?:收益率|净利润率|毛利率|回报率)(?:（[^）]{0,16}）)?为\s*$)"};
const Regex RE_LIST_PRICE_LABEL{UR"(商品单价\s*[:：]\s*$)"};
const Regex RE_MODEL_LETTERS{U"[A-Z]$"};
const Regex RE_HOURS_AND_COLON{UR"(\d:\s*$)"};
// 香港私人有限责任公司, 特拉华州公司, 豁免有限合伙企业, 依法注册成立的公司
const Regex RE_LEGAL_FORM{
    UR"(香港|澳门|澳門|根据|依照|依据|依法|豁免|爱尔兰|澳大利|[\u4e00-\u9fff]{0,8}(?:私人)?有限责任|)"
    UR"([\u4e00-\u9fff]{1,8}?(?:州|岛|国)(?:私人)?(?:有限|公司|企业|合伙))"};
const Regex RE_HEAD_COUNT_OR_FURTHER_YEAR{UR"(\s*(?:\d+\s*人(?!民)|及\s*(?:19|20)\d{2}年))"};
// What may stand to the left of a year in a list: 2026年及, 300人， or a bare 及 that touches the
// number.
const Regex RE_ENROLLMENT_LIST{UR"((?:年及\s*|[人年]\s*，\s*)$|及\z)"};
const Regex RE_MONTH_LIST{UR"(\d、\d{1,2}月)"};

TextView head(const Candidate& c, Offset count) {
  return left_of(c.segment, c, count);
}

TextView tail(const Candidate& c, Offset count) {
  return right_of(c.segment, c, count);
}

// The word must touch the number; a blank between them is enough to make this false.
bool preceded_by(const Candidate& c, Words words) {
  return ends_with_any(slice(c.segment, 0, c.start), words);
}

// The same within `count` characters, blanks aside.
bool shortly_after(const Candidate& c, Offset count, Words words) {
  // The cut comes before the trim, so `count` covers the word and the blanks after it. It does not
  // let other text stand between: with 4, a + may be followed by three blanks at most.
  return ends_with_any(trim_right(head(c, count)), words);
}

bool followed_by(const Candidate& c, Words words) {
  return starts_with_any(slice_from(c.segment, c.end), words);
}

bool is_single(TextView text, TextView characters) {
  // The size test comes first, so an empty piece at the edge of the segment is simply no match and
  // text[0] is not read.
  return text.size() == 1 && is_one_of(text[0], characters);
}

bool is_one(const Candidate& c) {
  return is_single(c.num, U"一壹");
}

bool is_serial(const Candidate& c, Offset max_digits) {
  // A comparator or sign belongs to the number and makes this false, as does a Chinese numeral.
  return length(c.num) <= max_digits && std::ranges::all_of(c.num, is_digit);
}

bool is_ordinal(const Candidate& c, const Regex& number) {
  return preceded_by(c, {U"第"}) && number.matches(c.num);
}

// Counted back from the end, so that it is one of the candidate's own characters when blanks stand inside.
char32_t char_before_number(const Candidate& c) {
  // In 图书楼七层 the end is 5, and 5 - 1 - 1 - 1 = 2 is 楼. In 顶12 厘 the blank shifts the result to 5 -
  // 1 - 2 - 1 = 1, the digit 1, so the veto for 顶 does not apply.
  return char_at(c.segment, c.end - length(c.unit) - length(c.num) - 1);
}

// 三方, 2.3方; 十方 and 3方 are cubic metres.
bool is_legal_party_fang_not_cubic_unit(const Candidate& c) {
  return c.unit == U"方" &&
         (RE_OUTLINE_NUMBER.matches(c.num) || is_single(c.num, CN_LEGAL_PARTY_FANG_DIGITS) ||
          is_single(tail(c, 1), U"乙甲丙多二三四五六七八九"));
}

bool is_belt_and_road_phrase_lu_not_quantity(const Candidate& c) {
  // The phrase 一带一路 begins before the candidate, which is just 一路, so the search needs the text
  // around it.
  return c.unit == U"路" && c.num == U"一" && RE_BELT_AND_ROAD.found_in(around(c.segment, c, 6, 2));
}

// 14 节能, 14章 总论; 共14节 is a count.
bool is_feas_section_serial_zhang_jie_not_quantity(const Candidate& c) {
  if (!is_single(c.unit, U"章节") || !is_serial(c, 3)) return false;
  // Must precede the heading test, or 共14节 followed by a blank and a Chinese word would be taken
  // for a heading.
  if (QUANTITY_PREFIX_BEFORE_SECTION_SERIAL.found_in(head(c, 3))) return false;
  return (c.unit == U"节" && is_single(tail(c, 1), FEAS_JIE_TOPIC_CONTINUATIONS)) ||
         RE_HEADING_WORD.matches_start(slice_from(c.segment, c.end));
}

// 9.1 下列, 2.3双方
bool is_contract_outline_not_quantity(const Candidate& c) {
  // 双 is itself a unit, so it counts here only with 方 after it: 2.3双方 is a clause, 2.3双 stays a
  // quantity.
  return (is_single(c.unit, OUTLINE_SENSITIVE_SHORT_UNITS) || (c.unit == U"双" && followed_by(c, {U"方"}))) &&
         RE_OUTLINE_NUMBER.matches(c.num);
}

// 一次性
bool is_legal_yicixing_not_quantity(const Candidate& c) {
  return c.unit == U"次" && is_one(c) && followed_by(c, {U"性"});
}

// 顶12厘钢化玻璃
bool is_boq_top_glass_thickness_not_quantity(const Candidate& c) {
  return c.unit == U"厘" && char_before_number(c) == U'顶';
}

// 图书楼七层
bool is_building_floor_layer_not_quantity(const Candidate& c) {
  return c.unit == U"层" && char_before_number(c) == U'楼';
}

// 零星工程
bool is_lingxing_misc_work_not_quantity(const Candidate& c) {
  // The number has to be a zero, so 5星 stays a quantity.
  return c.unit == U"星" && is_single(c.num, U"零〇0") &&
         (char_before_number(c) == U'零' || followed_by(c, {U"工"}));
}

// 百分之五
bool is_cn_percent_zhi_not_quantity(const Candidate& c) {
  // 百分 reads as the number 百 with the unit 分; the 之 after it shows that it is a percentage.
  return c.unit == U"分" && c.num == U"百" && followed_by(c, {U"之"});
}

// 内部收益率（税后）为17.81%
bool is_financial_metric_percent_not_quantity(const Candidate& c) {
  return is_single(c.unit, U"%％") && RE_FINANCIAL_RATIO.found_in(head(c, 32));
}

// 商品单价：99.00元
bool is_commodity_list_price_not_quantity(const Candidate& c) {
  return c.unit == U"元" && RE_LIST_PRICE_LABEL.found_in(head(c, 14));
}

// 第二届
bool is_cn_ordinal_jie_not_quantity(const Candidate& c) {
  // Takes Chinese numerals only, whereas the veto for 版 takes digits as well.
  return c.unit == U"届" && is_ordinal(c, RE_CN_NUMERALS);
}

// 第十次工作会议
bool is_cn_ordinal_ci_work_meeting_not_quantity(const Candidate& c) {
  return c.unit == U"次" && is_ordinal(c, RE_CN_NUMERALS) && followed_by(c, {U"工作"});
}

// 第三十天
bool is_cn_ordinal_day_not_quantity(const Candidate& c) {
  return c.unit == U"天" && is_ordinal(c, RE_CN_NUMERALS);
}

// 第2版
bool is_cn_ordinal_revision_not_quantity(const Candidate& c) {
  return c.unit == U"版" && is_ordinal(c, RE_NUMERALS_AND_DIGITS);
}

// AB60L is a model, not litres.
bool is_aircraft_model_suffix_l_not_quantity(const Candidate& c) {
  // In AB60L the B touches the number, which is enough. Otherwise a word for aircraft may stand
  // anywhere in the 20 characters before it.
  return c.unit == U"L" &&
         (RE_MODEL_LETTERS.found_in(head(c, 4)) || contains_any(head(c, 20), {U"机型", U"飞机", U"航空器"}));
}

// 空域0:40分钟
bool is_airspace_colon_duration_minutes_not_quantity(const Candidate& c) {
  // In 0:40分钟 the candidate is 40, and the hour has to be looked for on its left.
  return c.unit == U"分钟" && RE_HOURS_AND_COLON.found_in(head(c, 6)) &&
         contains_any(head(c, 24), {U"空域", U"备注", U"训练", U"飞行", U"返场"});
}

// 指定的一位仲裁人
bool is_arbitrator_one_wei_not_quantity(const Candidate& c) {
  return c.unit == U"位" && is_one(c) && followed_by(c, {U"仲裁人"}) && preceded_by(c, {U"指定", U"定的"});
}

// 一家香港私人有限责任公司, 是一家正式注册的
bool is_yijia_legal_entity_not_quantity(const Candidate& c) {
  // The longest form that the pattern takes is eight characters with 私人有限责任, 14 in all, so 24 are
  // enough to hold it.
  return c.unit == U"家" && is_one(c) &&
         (RE_LEGAL_FORM.matches_start(tail(c, 24)) ||
          (preceded_by(c, {U"是"}) && followed_by(c, {U"正式注册"})));
}

// 某一行业
bool is_cn_mou_yi_industry_field_not_quantity(const Candidate& c) {
  return c.unit == U"行" && is_one(c) && preceded_by(c, {U"某"}) && followed_by(c, {U"业"});
}

// 第8年
bool is_cn_di_year_not_quantity(const Candidate& c) {
  return c.unit == U"年" && is_ordinal(c, RE_SMALL_COUNT);
}

// 下一年度
bool is_cn_planning_niandu_not_quantity(const Candidate& c) {
  return c.unit == U"年度" && is_single(c.num, U"一二两壹贰") && is_single(head(c, 1), U"下本上");
}

// 逾期超过30日
bool is_cn_overdue_grace_day_not_quantity(const Candidate& c) {
  return c.unit == U"日" && shortly_after(c, 16, {U"逾期", U"逾期超过"}) && RE_SMALL_COUNT.matches(c.num);
}

// 二级学院
bool is_cn_college_tier_not_quantity(const Candidate& c) {
  // A length of 2 means that numeral and unit touch, with no blank inside.
  return c.unit == U"级" && is_single(c.num, U"一二三四五壹贰叁") && c.length() == 2 &&
         followed_by(c, {U"学院"});
}

// Both numbers of 2026年300人, and the years of 2026年及2027年.
bool is_cn_enrollment_quota_not_quantity(const Candidate& c) {
  // 民 is ruled out so that the 人 of 300人民币 is not read as a head count. The remaining tests are
  // for years, hence the early return.
  if (c.unit == U"人") return !followed_by(c, {U"民"}) && shortly_after(c, 40, {U"年"});
  // In 2026年及2027年 the first year is known by the 及2027年 after it, the second by the 2026年及 before
  // it. 到2030年仍将 is the third case.
  return c.unit == U"年" && (RE_HEAD_COUNT_OR_FURTHER_YEAR.matches_start(tail(c, 24)) ||
                             (shortly_after(c, 8, {U"到"}) && followed_by(c, {U"仍将"})) ||
                             RE_ENROLLMENT_LIST.found_in(head(c, 12)));
}

// 一期工程, 一＋二期, 项目二期
bool is_cn_project_phase_not_quantity(const Candidate& c) {
  return c.unit == U"期" && RE_PHASE_NUMBER.matches(c.num) &&
         (followed_by(c, {U"工程"}) || shortly_after(c, 4, {U"+", U"＋"}) || shortly_after(c, 6, {U"项目"}));
}

// 15 项目实施 at the start of a line
bool is_cn_feas_chapter_serial_xiang_not_quantity(const Candidate& c) {
  return c.unit == U"项" && is_serial(c, 2) && followed_by(c, {U"目"}) &&
         (c.start == 0 || preceded_by(c, {U"\n", U"\r"}));
}

// 每年5月
bool is_annual_month_not_quantity(const Candidate& c) {
  return c.unit == U"月" && preceded_by(c, {U"每年"});
}

// 夏季在6、7月间
bool is_cn_climate_seasonal_month_enum_not_quantity(const Candidate& c) {
  // The window includes the candidate itself, so the climate word 月间 may begin with the
  // candidate's own 月, and 6、7月 can be found whole.
  const TextView context = around(c.segment, c, 20, 4);
  return c.unit == U"月" && contains_any(context, CLIMATE_WORDS) &&
         (preceded_by(c, {U"、"}) || RE_MONTH_LIST.found_in(context));
}

// 发生在2009年的里氏…
bool is_cn_seismic_year_not_quantity(const Candidate& c) {
  return c.unit == U"年" && shortly_after(c, 8, {U"发生在", U"发生于"}) && RE_YEAR.matches(c.num) &&
         contains_any(around(c.segment, c, 40, 12), {U"地震", U"里氏", U"震级", U"烈度", U"震害"});
}

// 里氏6.2级
bool is_cn_richter_magnitude_not_quantity(const Candidate& c) {
  return c.unit == U"级" && shortly_after(c, 6, {U"里氏"});
}

// 未来两年, 过去一年
bool is_cn_relative_horizon_year_not_quantity(const Candidate& c) {
  // The two cues take different numbers: 未来一年 and 过去四年 are not covered.
  return c.unit == U"年" && ((preceded_by(c, {U"未来"}) && is_single(c.num, U"两二贰三叁四肆")) ||
                             (preceded_by(c, {U"过去"}) && is_single(c.num, U"一壹两二贰三叁")));
}

// 最初12个月
bool is_cn_duration_months_not_quantity(const Candidate& c) {
  return equals_any(c.unit, {U"个月", U"个月内"}) && follows_months_cue(c.segment, c.start);
}

// 工期为180个工作日
bool is_cn_working_days_duration_not_quantity(const Candidate& c) {
  // The unit comes without 个, as the compound patterns capture it. Moving 个 into their group would
  // stop this comparison from matching.
  return c.unit == U"工作日" && follows_working_days_cue(c.segment, c.start);
}

// 7×24小时
bool is_service_hours_formula(const Candidate& c) {
  // In 7×24小时 the candidate is 24, since no unit follows the 7. The sign must touch the 24.
  return equals_any(c.unit, {U"小时", U"时"}) && is_single(head(c, 1), U"*×xX");
}

// A new veto has no effect until it is listed here, and it must have the same signature as the
// others, since the array's element type is deduced from them.
constexpr std::array VETOES{
    is_legal_party_fang_not_cubic_unit,
    is_belt_and_road_phrase_lu_not_quantity,
    is_feas_section_serial_zhang_jie_not_quantity,
    is_contract_outline_not_quantity,
    is_legal_yicixing_not_quantity,
    is_boq_top_glass_thickness_not_quantity,
    is_building_floor_layer_not_quantity,
    is_lingxing_misc_work_not_quantity,
    is_cn_percent_zhi_not_quantity,
    is_financial_metric_percent_not_quantity,
    is_commodity_list_price_not_quantity,
    is_cn_ordinal_jie_not_quantity,
    is_cn_ordinal_ci_work_meeting_not_quantity,
    is_cn_ordinal_day_not_quantity,
    is_cn_ordinal_revision_not_quantity,
    is_aircraft_model_suffix_l_not_quantity,
    is_airspace_colon_duration_minutes_not_quantity,
    is_arbitrator_one_wei_not_quantity,
    is_yijia_legal_entity_not_quantity,
    is_cn_mou_yi_industry_field_not_quantity,
    is_cn_di_year_not_quantity,
    is_cn_planning_niandu_not_quantity,
    is_cn_overdue_grace_day_not_quantity,
    is_cn_college_tier_not_quantity,
    is_cn_enrollment_quota_not_quantity,
    is_cn_project_phase_not_quantity,
    is_cn_feas_chapter_serial_xiang_not_quantity,
    is_annual_month_not_quantity,
    is_cn_climate_seasonal_month_enum_not_quantity,
    is_cn_seismic_year_not_quantity,
    is_cn_richter_magnitude_not_quantity,
    is_cn_relative_horizon_year_not_quantity,
    is_cn_duration_months_not_quantity,
    is_cn_working_days_duration_not_quantity,
    is_service_hours_formula,
};

}  // namespace

bool is_not_quantity(const Candidate& candidate) {
  return std::ranges::any_of(VETOES, [&](const auto veto) { return veto(candidate); });
}

bool is_cn_prison_term_year_range_not_quantity(TextView segment, Offset start, TextView unit) {
  // 监禁 may stand anywhere in the 20 characters before the range, so 监禁刑期为5至10年 qualifies too. A
  // range in months does not.
  return unit == U"年" && contains(before(segment, start, 20), U"监禁");
}

}  // namespace velmora::quantity
