// Clock ranges, timetables and admissions plans, which several rules need to recognise.
#pragma once

#include "base/regex.h"

namespace velmora::rules {

// 09:00-17:00, 8：30 - 11：30
inline constexpr TextView CLOCK_RANGE =
    UR"((?:[01]?\d|2[0-3])[:：][0-5]\d\s*-\s*(?:[01]?\d|2[0-3])[:：][0-5]\d)";
// The same, where it is not part of a longer time.
extern const Regex RE_CN_PLAIN_HHMM_RANGE;

// 2024 and 2024年, to be matched whole.
extern const Regex RE_BARE_CN_CALENDAR_YEAR;
extern const Regex RE_YEAR_WITH_NIAN;

// The year stands as it would in a quota: 2024年120人, 2024年及2025年. Ordinary years do so too, so this
// alone is no reason to leave one readable.
bool cn_enrollment_quota_year_span(TextView text, Range year);

}  // namespace velmora::rules
