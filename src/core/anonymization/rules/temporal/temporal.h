// The rule passes about dates, times, amounts, persons and codes. All are pure and thread-safe, and take any
// spans within the text, in any order. In the samples ⟦ ⟧ is a span.
#pragma once

#include "core/span.h"

namespace velmora::rules {

// The merges make one date of whatever spans overlap it, and drop those. They leave alone a date inside an
// identifier or a labelled contract code.

// Year first, in digits: ⟦2024⟧-⟦03-05⟧ becomes ⟦2024-03-05⟧.
Spans merge_compact_iso_style_date_entities(TextView text, const Spans& spans);
// After a label or a preposition, or a real date with slashes: 生效日期：⟦05.03.2024⟧, ⟦12/31/2024⟧.
Spans merge_cn_labelled_european_dot_ymd_dates(TextView text, const Spans& spans);
// With blanks, and the hours that follow it: ⟦2024 年 3 月 5 日⟧ ⟦09:00-17:00⟧.
Spans merge_cn_spaced_ymd_date_entities(TextView text, const Spans& spans);

// ⟦2024⟧年 becomes ⟦2024年⟧, but not in a form that is still to be filled in, a count or a quota.
Spans expand_cn_datetime_trailing_nian_char(TextView text, const Spans& spans);
// Adds the clock ranges that no date covers: ⟦09:00-17:00⟧.
Spans promote_cn_plain_hhmm_time_ranges(TextView text, const Spans& spans);
// Adds real days that have no year: ⟦3月15日前⟧.
Spans promote_cn_month_day_calendar_deadlines(TextView text, const Spans& spans);
// ⟦2019⟧-2021 becomes ⟦2019-2021⟧.
Spans promote_cn_hyphen_four_digit_year_range_dates(TextView text, const Spans& spans);

// Drops an Australian postcode taken for a year: NSW ⟦2000⟧.
Spans suppress_au_postcode_as_datetime(TextView text, const Spans& spans);
// Drops a postcode taken for a date or a driving licence: Singapore ⟦238801⟧.
Spans suppress_postal_numeric_false_recognitions(TextView text, const Spans& spans);
// Drops the minutes of a storm-water design: 初期雨水按前⟦15分钟⟧雨水计.
Spans suppress_cn_rainstorm_minute_dates(TextView text, const Spans& spans);
// Drops an event's day or hour in Chinese numerals and without a year: 展会定于⟦三月十五日⟧开幕.
Spans suppress_cn_agenda_datetimes(TextView text, const Spans& spans);
// Drops the hours of a course timetable: 课程安排：第一天 ⟦08:30-12:00⟧.
Spans suppress_cn_course_schedule_clock_ranges(TextView text, const Spans& spans);
// Drops the years of an admissions plan, and head counts taken for dates or amounts: 招生⟦2024年⟧⟦120⟧人.
Spans suppress_cn_enrollment_quota_figures(TextView text, const Spans& spans);

// Drops all but percentages from inside a decimal percentage: ⟦12.25⟧%.
Spans suppress_decimal_percent_ratio_false_recognitions(TextView text, const Spans& spans);
// Drops counts of copies and fractions taken for names, dates or amounts: 一式⟦陆份⟧, ⟦万分之五⟧.
Spans suppress_cn_copy_counts_and_fractions(TextView text, const Spans& spans);

// Drops ratios and rates taken for amounts, and amounts taken for dates, persons or places: 金额⟦叁拾万⟧.
Spans suppress_money_amount_false_positives(TextView text, const Spans& spans);
// Drops the dimensions and piece counts of a bill of quantities: 规格600*⟦600⟧.
Spans suppress_boq_engineering_list_money_false_positives(TextView text, const Spans& spans);
// Drops the unit prices of goods: 商品单价：⟦25元⟧.
Spans suppress_commodity_price_money_entities(TextView text, const Spans& spans);
// Drops the amount of （大写：⟦壹万元整⟧）. The promotion below must run later, or that amount stays
// readable.
Spans suppress_uppercase_cn_money_after_label(TextView text, const Spans& spans);
// Adds every amount in financial numerals, whatever spans it has already: ⟦人民币 壹 万 元 整⟧.
Spans promote_cn_uppercase_money_with_spaces(TextView text, const Spans& spans);
// Drops a currency code taken for a place or an organisation: ⟦USD⟧结算.
Spans suppress_location_gpe_iso4217_before_cn_finance_tail(TextView text, const Spans& spans);
// Drops a place that is part of the name of a currency: ⟦澳门⟧元, ⟦新加坡⟧元, ⟦台⟧币.
Spans suppress_places_naming_a_currency(TextView text, const Spans& spans);

// Completes a name that was cut short: ⟦王⟧ 小明， and ⟦王小⟧明，.
Spans expand_cn_person_name_adjacent_continuations(TextView text, const Spans& spans);
// Adds the instructor of each timetable row, whose cells are 08:00-09:30, 1, 高等数学 and ⟦王磊⟧.
Spans promote_cn_course_table_instructor_names(TextView text, const Spans& spans);
// Adds a name such as ⟦王小明⟧ that is all there is in its line or table cell.
Spans promote_cn_isolated_xiao_style_three_char_person(TextView text, const Spans& spans);

// Drops all but NRP spans from a labelled contract code: 合同编号：HT-⟦2024⟧-001.
Spans suppress_contract_code_entities(TextView text, const Spans& spans);

}  // namespace velmora::rules
