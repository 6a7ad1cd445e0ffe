/*
 * Runs marked samples through the calendar checks and through passes that merge, add, widen or
 * drop spans for dates, amounts, names and contract numbers. A pass takes the text with its spans
 * and returns new spans; the text itself does not change. A row with two strings gives the spans
 * before and after, and a row with one expects the same spans back. One test chains two passes,
 * because the second has to restore what the first one drops.
 */
#include "core/anonymization/rules/temporal/temporal.h"

#include <gtest/gtest.h>

#include "core/anonymization/rules/temporal/calendar.h"
#include "core/anonymization/rules/temporal/contract_codes.h"
#include "support/marked.h"

namespace velmora::rules {
namespace {

using test::expect_pass;

TEST(Calendar, KnowsRealDays) {
  EXPECT_TRUE(calendar_ymd_ok(2000, 2, 29));
  EXPECT_FALSE(calendar_ymd_ok(1900, 2, 29));
  // 257 is 1 modulo 256, so a month squeezed into eight bits would wrongly pass as January.
  EXPECT_FALSE(calendar_ymd_ok(2024, 257, 1));
  // Either order will do: 31/12/2099 is a real day only when read day first, 12/31/1999 only when
  // read month first.
  for (const TextView valid : {U"31/12/2099", U"12/31/1999", U"5 ／ 6 / 2021", U"2/29/2024"})
    EXPECT_TRUE(bare_slash_calendar_triplet_is_valid(valid)) << to_utf8(valid);
  for (const TextView invalid : {U"13/13/2020", U"1/2/2100", U"29/2/2023", U"1//2020", U"1/2", U"0/5/2021"})
    EXPECT_FALSE(bare_slash_calendar_triplet_is_valid(invalid)) << to_utf8(invalid);
}

TEST(DateMerges, MakeOneSpanOfEachDate) {
  // The phone span holding 03-05 is swallowed because it completes the date, while the name
  // touching it stays. In the last row month 13 fails, and an extra digit before or after the date
  // makes it part of a longer number.
  expect_pass(merge_compact_iso_style_date_entities,
              {{"⟦2024|DATE_TIME⟧-⟦03-05|PHONE_NUMBER⟧⟦王磊|PERSON⟧", "⟦2024-03-05|DATE_TIME⟧⟦王磊|PERSON⟧"},
               {"2024 / 3 – 5止", "⟦2024 / 3 – 5|DATE_TIME⟧止"},
               {"2024-13-05，12024-03-05，2024-03-051"}});
  // The label ends up outside the date even when the old span began with it. After 版本 the same
  // figures are no date.
  expect_pass(merge_cn_labelled_european_dot_ymd_dates,
              {{"⟦生效日期：05.03|DATE_TIME⟧.2024", "生效日期：⟦05.03.2024|DATE_TIME⟧"},
               {"自1/2/2024起至 2024年3月5日", "自⟦1/2/2024|DATE_TIME⟧起至 ⟦2024年3月5日|DATE_TIME⟧"},
               {"本合同12/31/2024", "本合同⟦12/31/2024|DATE_TIME⟧"},
               {"版本05.03.2024，31/31/2024，生效日期05.03.20245"}});
  // Blanks may part year, month and day, but tabs may not. The hours that follow become a span of
  // their own and are not joined to the day.
  expect_pass(merge_cn_spaced_ymd_date_entities, {{"⟦2024|DATE_TIME⟧ 年 3 月 5 日 9:00 - 17:30",
                                                   "⟦2024 年 3 月 5 日|DATE_TIME⟧ ⟦9:00 - 17:30|DATE_TIME⟧"},
                                                  {"2024年12月15 日 ⟦09:00-17:00|DATE_TIME⟧",
                                                   "⟦2024年12月15 日|DATE_TIME⟧ ⟦09:00-17:00|DATE_TIME⟧"},
                                                  {"2024年3月5日 09:00-17:00"},
                                                  {"2024 年\t3 月\t5 日"}});
}

TEST(DateMerges, SpareIdentifiersThatHoldADate) {
  expect_pass(
      merge_compact_iso_style_date_entities,
      {{"⟦abc2024.3.5@qq.com|EMAIL_ADDRESS⟧"}, {"⟦HT-2024-03-05-001|NRP⟧"}, {"合同编号：⟦2024-03-05|NRP⟧"}});
  expect_pass(merge_cn_labelled_european_dot_ymd_dates,
              {{"⟦http://a.cn/5/3/2024/b|URL⟧"}, {"合同编号：HT/5/3/2024"}});
}

TEST(DateRules, TakeTheirScoresFromWhatTheyReplace) {
  // Reads the score of the last span returned. back() needs a non-empty result, so a sample must
  // yield a span.
  const auto last_score = [](auto pass, std::string_view marked) {
    const auto [text, spans] = test::parse_marked(marked);
    return pass(text, spans).back().score;
  };
  // A date span hands its own 0.97 to the merged date, but a money span replaced by the same pass
  // does not, and the result gets 0.93.
  EXPECT_EQ(last_score(merge_compact_iso_style_date_entities, "⟦2024|DATE_TIME|0.97⟧-3-5"), 0.97);
  EXPECT_EQ(last_score(merge_compact_iso_style_date_entities, "⟦2024|MONEY|0.97⟧-3-5"), 0.93);
  EXPECT_EQ(last_score(merge_cn_spaced_ymd_date_entities, "⟦2024|MONEY|0.97⟧ 年3月5日"), 0.97);
  EXPECT_EQ(last_score(promote_cn_hyphen_four_digit_year_range_dates, "⟦2019|DATE_TIME⟧-2021"), 0.85);
  EXPECT_EQ(last_score(promote_cn_hyphen_four_digit_year_range_dates, "2019-2021"), 0.92);
}

TEST(DateRules, WidenAYearOverItsUnit) {
  // The year takes in 年 when a plain date goes on. After 第, before 120人 or 仍将, and in a form with
  // gaps still to fill, it stays as it is.
  expect_pass(expand_cn_datetime_trailing_nian_char, {{"⟦2024|DATE_TIME⟧ 年3月", "⟦2024 年|DATE_TIME⟧3月"},
                                                      {"⟦2024|DATE_TIME⟧"},
                                                      {"第 ⟦2024|DATE_TIME⟧ 年"},
                                                      {"⟦2024|DATE_TIME⟧年[ ]月[ ]日"},
                                                      {"日期：⟦2024|DATE_TIME⟧年3月___日"},
                                                      {"⟦2024|DATE_TIME⟧年120人"},
                                                      {"到⟦2030|DATE_TIME⟧年仍将"}});
}

TEST(DateRules, AddHoursDeadlinesAndYearRanges) {
  // Full-width colons count, but a time with seconds or an end at 24:00 keeps the range from being
  // added.
  expect_pass(promote_cn_plain_hhmm_time_ranges, {{"上午9：00 - 11：30", "上午⟦9：00 - 11：30|DATE_TIME⟧"},
                                                  {"⟦每日9:00-17:00|DATE_TIME⟧"},
                                                  {"12:00:00-13:00，9:00-24:00"}});
  // With no year given, 2月29日 can be real and is accepted, while 4月31日 cannot. 9月30日 must not be
  // picked out of 19月30日, nor 3月15日 out of a date that has its year.
  expect_pass(promote_cn_month_day_calendar_deadlines,
              {{"3月15日前及2月29日", "⟦3月15日|DATE_TIME⟧前及⟦2月29日|DATE_TIME⟧"},
               {"3月15日前3天", "⟦3月15日|DATE_TIME⟧前3天"},
               {"2024年3月15日，4月31日，19月30日"}});
  expect_pass(promote_cn_hyphen_four_digit_year_range_dates,
              {{"⟦2019|DATE_TIME⟧-2021年", "⟦2019-2021|DATE_TIME⟧年"},
               {"⟦2019-2021年|DATE_TIME⟧"},
               {"12019-2021，2019–2021"}});
}

TEST(DateSuppressions, DropPostcodes) {
  // ACT is an Australian territory code just as NSW is a state code, so neither the end of
  // CONTRACT nor the law title PRIVACY ACT may turn the year into a postcode.
  expect_pass(suppress_au_postcode_as_datetime, {{"Sydney NSW ⟦2000|DATE_TIME⟧", "Sydney NSW 2000"},
                                                 {"THE CONTRACT ⟦2000|DATE_TIME⟧"},
                                                 {"PRIVACY ACT ⟦1988|DATE_TIME⟧"}});
  // The place beside the number decides. 73301 falls after a street, city and TX but stays after
  // the word licence, and 238801 marked as a phone number is kept even after Singapore.
  expect_pass(suppress_postal_numeric_false_recognitions,
              {{"⟦75008|DATE_TIME⟧ Paris, France", "75008 Paris, France"},
               {"1 Main Street, Austin, TX ⟦73301|US_DRIVER_LICENSE⟧", "1 Main Street, Austin, TX 73301"},
               {"Singapore ⟦238801|DATE_TIME⟧", "Singapore 238801"},
               {"Mumbai ⟦400001|DATE_TIME⟧, India", "Mumbai 400001, India"},
               {"P.R.C.  ⟦100080|DATE_TIME⟧", "P.R.C.  100080"},
               {"1 Main Street, licence ⟦73301|US_DRIVER_LICENSE⟧"},
               {"⟦202403|DATE_TIME⟧ in India"},
               {"Singapore ⟦238801|PHONE_NUMBER⟧"}});
}

TEST(DateSuppressions, DropAgendaDaysAndHours) {
  // The wording around the day decides: 会议定于 drops it, 乙方于 with 付款 keeps it. Spans that touch fall
  // together, from 三月 to 九点, while a day in digits or a written year stays marked.
  expect_pass(suppress_cn_agenda_datetimes,
              {{"展会定于⟦三月十五日|DATE_TIME⟧开幕", "展会定于三月十五日开幕"},
               {"会议定于⟦三月|DATE_TIME⟧⟦十五日|DATE_TIME⟧⟦上午|DATE_TIME⟧⟦九点|DATE_TIME⟧举行",
                "会议定于三月十五日上午九点举行"},
               {"交货期为⟦三月十五日|DATE_TIME⟧之前", "交货期为三月十五日之前"},
               {"计划于⟦五月一日|DATE_TIME⟧开工", "计划于五月一日开工"},
               {"乙方于⟦三月十五日|DATE_TIME⟧付款"},
               {"会议定于⟦3月15日|DATE_TIME⟧⟦晚上九点|DATE_TIME⟧举行"},
               {"会议定于⟦二〇二四年三月十五日|DATE_TIME⟧举行"}});
}

TEST(DateSuppressions, DropFiguresOfPlansOnlyInTheirSetting) {
  // 前 and 雨水 on both sides are not enough; the row that drops its span also has 初期雨水按 in front.
  expect_pass(suppress_cn_rainstorm_minute_dates,
              {{"初期雨水按前⟦15分钟|DATE_TIME⟧雨水计", "初期雨水按前15分钟雨水计"},
               {"前⟦15分钟|DATE_TIME⟧雨水"},
               {"⟦2024年5月|DATE_TIME⟧雨水池完工"}});
  expect_pass(suppress_cn_course_schedule_clock_ranges,
              {{"课程：第一天 ⟦08:30-12:00|DATE_TIME⟧", "课程：第一天 08:30-12:00"},
               {"课程咨询 ⟦08:30-12:00|DATE_TIME⟧"},
               {"服务时间\t⟦08:30-12:00|DATE_TIME⟧"}});
  // An intake line loses its years as well as its head counts, but 2024 in a later clause about
  // payment stays. 100 before 人民币 is money, although 人 also counts people.
  expect_pass(suppress_cn_enrollment_quota_figures,
              {{"招生⟦2024年|DATE_TIME⟧⟦120|MONEY⟧人，⟦第三年|DATE_TIME⟧起每年80人",
                "招生2024年120人，第三年起每年80人"},
               {"⟦2023年|DATE_TIME⟧及⟦2024|DATE_TIME⟧年的租金"},
               {"招生120人，⟦2024|DATE_TIME⟧年9月付款"},
               {"每年⟦100|MONEY⟧人民币"}});
}

TEST(FigureSuppressions, DropRatiosAndCounts) {
  expect_pass(suppress_decimal_percent_ratio_false_recognitions,
              {{"占⟦⟦12.25|DATE_TIME⟧%|PERCENT⟧", "占⟦12.25%|PERCENT⟧"}, {"⟦12.25|MONEY⟧元的1.5%"}});
  expect_pass(suppress_cn_copy_counts_and_fractions,
              {{"一式⟦陆份|PERSON⟧，按⟦万分之五向|ORGANIZATION⟧甲方", "一式陆份，按万分之五向甲方"},
               {"⟦万分之五|PERCENT⟧，⟦陆万|MONEY⟧"}});
}

TEST(AmountSuppressions, TellAmountsFromWhatLooksLikeThem) {
  // A rate is told by what follows the figure directly, so 100万元 stays although 万分之五 comes later.
  // 叁拾万 marked as a date falls after 金额 but stays when it stands alone.
  expect_pass(suppress_money_amount_false_positives,
              {{"按日⟦万分|MONEY⟧之五或⟦15|MONEY⟧%", "按日万分之五或15%"},
               {"内部收益率⟦12|MONEY⟧ （%）", "内部收益率12 （%）"},
               {"年化收益率6%，认购金额为USD ⟦1,200,000|MONEY⟧"},
               {"金额⟦叁拾万|DATE_TIME⟧，⟦人民币叁万元|LOCATION⟧", "金额叁拾万，人民币叁万元"},
               {"按⟦100万元|MONEY⟧的万分之五或15%"},
               {"货款由⟦陆正|PERSON⟧于⟦3月5日|DATE_TIME⟧支付"},
               {"⟦叁拾万|DATE_TIME⟧"}});
  expect_pass(suppress_boq_engineering_list_money_false_positives,
              {{"规格⟦600|MONEY⟧*⟦600|MONEY⟧", "规格⟦600|MONEY⟧*600"},
               {"瓷片⟦40块|MONEY⟧，厚*⟦1.5|MONEY⟧，宽*⟦300|MONEY⟧*200", "瓷片40块，厚*1.5，宽*300*200"},
               {"付⟦40块|MONEY⟧，厚*⟦125.5|MONEY⟧"}});
  expect_pass(suppress_commodity_price_money_entities, {{"商品单价：⟦25元|MONEY⟧", "商品单价：25元"},
                                                        {"⟦25元|MONEY⟧（单价/件）", "25元（单价/件）"},
                                                        {"合同设备价格：⟦25万元|MONEY⟧"}});
  expect_pass(suppress_location_gpe_iso4217_before_cn_finance_tail,
              {{"⟦USD|ORGANIZATION⟧结算，⟦xyz|GPE⟧汇率", "USD结算，xyz汇率"},
               {"⟦IBM|ORGANIZATION⟧收入，⟦USD|LOCATION⟧计划"}});
}

TEST(UppercaseAmounts, AreFoundWithOrWithoutBlanks) {
  // The last row has amount characters inside ordinary words, such as 陆 in 大陆 and 伍 in 队伍, which
  // must not become money.
  expect_pass(promote_cn_uppercase_money_with_spaces,
              {{"计人民币 壹 万 贰 仟 元 整 。", "计⟦人民币 壹 万 贰 仟 元 整|MONEY⟧ 。"},
               {"叁佰元零伍分，分两期", "⟦叁佰元零伍分|MONEY⟧，分两期"},
               {"貳萬圓正", "⟦貳萬圓正|MONEY⟧"},
               {"大陆元素，队伍分工，壹拾贰份，壹、总则，单位：万元"}});
}

TEST(UppercaseAmounts, ComeBackAfterTheirLabelDroppedThem) {
  expect_pass(suppress_uppercase_cn_money_after_label, {{"（大写：⟦壹万元整|MONEY⟧）", "（大写：壹万元整）"},
                                                        {"金额大写：⟦壹万元整|MONEY⟧"},
                                                        {"（大写：⟦一万元|MONEY⟧）"}});
  expect_pass(
      [](TextView text, const Spans& spans) {
        // The order matters: the first pass drops the amount after its label, and the second finds
        // it again in the bare text, so the chain ends with the marks it started from.
        return promote_cn_uppercase_money_with_spaces(text,
                                                      suppress_uppercase_cn_money_after_label(text, spans));
      },
      {{"（大写：⟦人民币壹万元整|MONEY⟧）"},
       {"（大写：⟦拾万|MONEY⟧）"},
       {"大写：⟦伍拾万整|MONEY⟧"},
       {"大写：⟦【伍】万元|MONEY⟧"}});
}

TEST(PersonRules, CompleteAndAddNames) {
  // A name grows over the next characters unless they begin a word such as 负责: 李志 becomes 李志强
  // before 负责, but stays 李志 when 负责 follows directly.
  expect_pass(expand_cn_person_name_adjacent_continuations,
              {{"⟦王|PERSON⟧　小明，", "⟦王　小明|PERSON⟧，"},
               {"⟦高晓|PERSON⟧松，⟦李志|PERSON⟧强负责", "⟦高晓松|PERSON⟧，⟦李志强|PERSON⟧负责"},
               {"⟦王|PERSON⟧ 负责人，⟦李志|PERSON⟧负责，⟦王磊|PERSON⟧"},
               {"⟦王|PERSON⟧\n日期：⟦李|PERSON⟧\t经理，⟦张三|PERSON⟧说，⟦李四|PERSON⟧于2024年"}});
  expect_pass(promote_cn_course_table_instructor_names,
              {{"8:00-9:30\t1\t数学\t王磊\n9:40-11:00\t2\t英语\t⟦李娜|PERSON⟧\tA楼",
                "8:00-9:30\t1\t数学\t⟦王磊|PERSON⟧\n9:40-11:00\t2\t英语\t⟦李娜|PERSON⟧\tA楼"},
               {"8:00-9:30\t1\t数学\t由学院安排"}});
  expect_pass(promote_cn_isolated_xiao_style_three_char_person,
              {{"⟦李娜|PERSON⟧\t 王小明\n", "⟦李娜|PERSON⟧\t ⟦王小明|PERSON⟧\n"},
               {"王小组\t最小值\t王小明说\t⟦周大福|ORGANIZATION⟧"}});
}

TEST(ContractCodes, CoverTheLabelAndItsValueAndNoMore) {
  expect_pass(
      [](TextView text, const Spans&) {
        // The incoming spans are ignored and the codes come from the text alone, so the marks in a
        // row serve purely as the expected result.
        Spans codes;
        for (const Range code : contract_code_value_ranges(text)) codes.push_back({code, Entity::Nrp});
        return codes;
      },
      {{"合同编号：⟦HT-2024/03-001|NRP⟧签订日期：2024-03-05"},
       {"（协议编号\t⟦XS(2024)015|NRP⟧）"},
       {"合同编号为⟦华租字〔2024〕第15号|NRP⟧的合同"},
       {"项目编号：【⟦ＡＢ１２３|NRP⟧】"},
       {"Contract No. ⟦A-17|NRP⟧. The Seller"},
       {"合同编号：\n2024年3月5日"},
       {"合同编号：    2024年3月5日"},
       {"the order number shall be 5"}});
  expect_pass(suppress_contract_code_entities,
              {{"合同编号：⟦⟦HT|ORGANIZATION⟧-⟦2024|DATE_TIME⟧|NRP⟧⟦王磊|PERSON⟧",
                "合同编号：⟦HT-2024|NRP⟧⟦王磊|PERSON⟧"}});
}

}  // namespace
}  // namespace velmora::rules
