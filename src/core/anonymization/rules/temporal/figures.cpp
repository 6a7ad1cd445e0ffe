/*
 * Tells ratios, copy counts and storm-water minutes apart from real amounts, dates and names, by
 * pattern and context. The two exported ratio predicates and the decimal-percentage pass share one
 * helper, which asks whether a match in the nearby text covers the range. The copy-count and
 * rainstorm passes instead need the span's own text to match whole. Nothing is shared between
 * calls but the constant patterns.
 */
#include "core/anonymization/rules/temporal/figures.h"

#include "base/regex.h"
#include "core/anonymization/rules/match_ranges.h"
#include "core/anonymization/rules/temporal/temporal.h"

namespace velmora::rules {
namespace {

// 万分之五, 千分之0.5
const Regex RE_CN_FRACTION{
    UR"([十百千]?[百千万亿]分之\h*[零〇一二三四五六七八九十百两壹贰叁肆伍陆柒捌玖拾点.\d]+)"};
// The lookbehind and the possessive digits keep a match from starting or stopping in the middle of
// a run of digits.
const Regex RE_PERCENTAGE{UR"((?<!\d)\d++(?:[.．]\d++)?\h*[%％‰])"};
const Regex RE_DECIMAL_PERCENTAGE{UR"((?<!\d)\d++[.．]\d++\h*[%％‰])"};

// 陆份, 三套
const Regex RE_CN_NUMERAL_COPIES{
    UR"(^[零〇一二三四五六七八九十百千万两兩壹贰叁肆伍陆柒捌玖拾佰仟]{1,4}(?:份|册|套)$)"};
// 万分之五, and with the first word of 向甲方支付
const Regex RE_RATIO_FRACTION_TERM{
    UR"(^(?:(?:百|千|万|十万|百万|千万|亿)分之[一二三四五六七八九十百千万两兩\d]+|\d+分之\d+)(?:向)?$)"};

// 前15分钟, 30min
const Regex RE_MINUTES{UR"(前?\s*[一二三四五六七八九十两\d]+\s*(?:分钟|(?i:min)))"};
const Regex RE_STORM_WATER{UR"((?:初期雨水|雨水池|雨水收集|雨水调蓄|汇水面|降雨初期|污染雨水))"};

// The match may be longer than the range but must cover all of it once trimmed: 12.25 lies inside
// 12.25%, while 12.25%起 does not. Blank ranges and those over 16 characters never qualify.
bool lies_inside(const Regex& figure, TextView text, Range range) {
  constexpr Offset reach = 16;
  range = trim_range(text, range);
  return !range.empty() && range.length() <= reach &&
         covered_by_any(range, matches_near(figure, text, range, reach));
}

bool span_within_decimal_percent_ratio(TextView text, Range range) {
  return lies_inside(RE_DECIMAL_PERCENTAGE, text, range);
}

bool cn_initial_rainstorm_minute_before_yushui_should_remain_plaintext(TextView text, Range minutes) {
  // 雨水 must follow the minutes at once, yet it is not a context word by itself: 前15分钟雨水 fails
  // unless something like 初期雨水 or 汇水面 is near.
  return right_of(text, minutes, 2) == U"雨水" && RE_STORM_WATER.found_in(around(text, minutes, 36, 10));
}

}  // namespace

bool is_cn_penalty_ratio_fraction_not_money(TextView text, Range range) {
  return lies_inside(RE_CN_FRACTION, text, range);
}

bool is_percentage_ratio_not_money(TextView text, Range range) {
  return lies_inside(RE_PERCENTAGE, text, range);
}

Spans suppress_decimal_percent_ratio_false_recognitions(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    return !span.is(Entity::Percent) && span_within_decimal_percent_ratio(text, span);
  });
}

Spans suppress_cn_copy_counts_and_fractions(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    if (!span.is(Entity::DateTime, Entity::Money, Entity::Person, Entity::Organization, Entity::Location)) {
      return false;
    }
    const Text frag = compact(slice(text, span));
    // Both patterns are anchored at each end, so 三套 is dropped but 三套房 stays.
    return RE_CN_NUMERAL_COPIES.matches(frag) || RE_RATIO_FRACTION_TERM.matches(frag);
  });
}

Spans suppress_cn_rainstorm_minute_dates(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    return span.is(Entity::DateTime) &&
           cn_initial_rainstorm_minute_before_yushui_should_remain_plaintext(text, span) &&
           RE_MINUTES.matches(slice(text, span));
  });
}

}  // namespace velmora::rules
