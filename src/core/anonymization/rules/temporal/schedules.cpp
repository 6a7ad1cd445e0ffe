#include "core/anonymization/rules/temporal/schedules.h"

#include "core/anonymization/rules/temporal/temporal.h"

namespace velmora::rules {

const Regex RE_CN_PLAIN_HHMM_RANGE{concat(UR"((?<![0-9:：]))", CLOCK_RANGE, UR"((?![0-9:：]))")};
const Regex RE_BARE_CN_CALENDAR_YEAR{UR"(^(?:19|20)\d{2}$)"};
const Regex RE_YEAR_WITH_NIAN{UR"((?:19|20)\d{2}年)"};

namespace {

// 第一天, or the tab before a cell.
const Regex RE_TIMETABLE_LEAD{UR"(第[一二三四五六七八九十百千万两兩0-9]+天|\t\s*$)"};
constexpr TextView COURSE_WORDS[] = {U"课程", U"课表", U"课时", U"授课", U"上课", U"节次", U"讲师"};

Ranges cn_course_schedule_clock_range_spans(TextView text) {
  Ranges ranges = RE_CN_PLAIN_HHMM_RANGE.find_ranges(text);
  std::erase_if(ranges, [&](Range range) { return !RE_TIMETABLE_LEAD.found_in(left_of(text, range, 24)); });
  return ranges;
}

// The three ways to write a quota's year, each with what may follow it: 2024 and 年120人, 第三年 and
// 起每年80人, 2024年 and 及2025年.
const Regex RE_AFTER_BARE_QUOTA_YEAR{UR"(年?\s*(?:及\s*(?:19|20)\d{2}|\d+\s*人(?!民)))"};
const Regex RE_CN_ORDINAL_YEAR{UR"(第\s*[一二三四五六七八九十两\d]{1,3}\s*年)"};
const Regex RE_AFTER_ORDINAL_QUOTA_YEAR{UR"(\s*(?:起(?:每年)?\s*)?\d+\s*人(?!民))"};
const Regex RE_AFTER_QUOTA_YEAR{UR"(\s*(?:\d+\s*人(?!民)|及\s*(?:19|20)\d{2}年))"};
// 120人，and the item that comes next.
const Regex RE_PREVIOUS_QUOTA_ITEM{UR"((?:人|年)\s*，\s*$)"};
const Regex RE_NEXT_QUOTA_ITEM{UR"(\s*(?:\d+\s*人|及))"};

// 每年100人, but not 每年100人民币.
bool cn_enrollment_quota_headcount_span(TextView text, Range number) {
  const TextView frag = trim(slice(text, number));
  const TextView right = right_of(text, number, 2);
  return !frag.empty() && std::ranges::all_of(frag, is_digit) && right.starts_with(U"人") &&
         right != U"人民" && trim_right(left_of(text, number, 40)).ends_with(U"年");
}

// An admissions word earlier in the same sentence.
const Regex RE_ADMISSIONS_BEFORE{UR"((?:招生|招收|录取|在校生|培养规模|办学规模)[^。；;\n]*\z)"};
const Regex RE_MONTH_AFTER_YEAR{UR"(\s*年?\s*\d{1,2}\s*月)"};

bool is_admissions_year(TextView text, Range year) {
  return cn_enrollment_quota_year_span(text, year) &&
         RE_ADMISSIONS_BEFORE.found_in(left_of(text, year, 60)) &&
         !RE_MONTH_AFTER_YEAR.matches_start(right_of(text, year, 12));
}

}  // namespace

bool cn_enrollment_quota_year_span(TextView text, Range year) {
  const TextView frag = trim(slice(text, year));
  const TextView left = left_of(text, year, 12);
  const TextView right = right_of(text, year, 36);
  if (RE_BARE_CN_CALENDAR_YEAR.matches(frag)) {
    return RE_AFTER_BARE_QUOTA_YEAR.matches_start(right) || RE_PREVIOUS_QUOTA_ITEM.found_in(left) ||
           trim_right(left).ends_with(U"年及") || left.ends_with(U"及");
  }
  if (RE_CN_ORDINAL_YEAR.matches(frag)) return RE_AFTER_ORDINAL_QUOTA_YEAR.matches_start(right);
  if (!RE_YEAR_WITH_NIAN.matches(frag)) return false;
  return RE_AFTER_QUOTA_YEAR.matches_start(right) ||
         (RE_PREVIOUS_QUOTA_ITEM.found_in(left) && RE_NEXT_QUOTA_ITEM.matches_start(right)) ||
         (trim_right(left_of(text, year, 8)).ends_with(U"到") && right.starts_with(U"仍将"));
}

// Any table has tabs, so a word about teaching must be near as well: service hours stay masked.
Spans suppress_cn_course_schedule_clock_ranges(TextView text, const Spans& spans) {
  const Ranges lessons = cn_course_schedule_clock_range_spans(text);
  return without(spans, [&](const Span& span) {
    return span.is(Entity::DateTime) && covered_by_any(span, lessons) &&
           contains_any(around(text, span, 200, 40), COURSE_WORDS);
  });
}

Spans suppress_cn_enrollment_quota_figures(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    return (span.is(Entity::DateTime) && is_admissions_year(text, span)) ||
           (span.is(Entity::DateTime, Entity::Money) && cn_enrollment_quota_headcount_span(text, span));
  });
}

}  // namespace velmora::rules
