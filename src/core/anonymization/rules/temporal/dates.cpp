// The rules that find dates, and make whole the ones that were found in pieces.
#include "base/regex.h"
#include "core/anonymization/rules/temporal/calendar.h"
#include "core/anonymization/rules/temporal/contract_codes.h"
#include "core/anonymization/rules/temporal/schedules.h"
#include "core/anonymization/rules/temporal/temporal.h"

namespace velmora::rules {
namespace {

// The floor for merged dates: a better score from the spans they replace is kept.
constexpr double DATE_SCORE = 0.93;
// For hours behind a date, and for year ranges that no span overlaps.
constexpr double RANGE_SCORE = 0.92;

constexpr TextView YEAR = UR"((?:19|20)\d{2})";
constexpr TextView MONTH = UR"((?:0?[1-9]|1[0-2]))";
// Limits the number only, not the length of the month: 31 fits after any month.
constexpr TextView DAY = UR"((?:0?[1-9]|[12]\d|3[01]))";
constexpr TextView NO_DIGIT_BEFORE = U"(?<![0-9])";
// Also stops DAY from settling for part of a number: 2024-03-123 is not read as the 12th.
constexpr TextView NO_DIGIT_AFTER = U"(?![0-9])";
// Every joint is matched on its own, so 2024-03/05 is accepted as well.
constexpr TextView JOINT = UR"(\s*[-/.\u2013\u2014\u2212\uFF0F]\s*)";
constexpr TextView DOT = UR"(\s*[\.\uFF0E]\s*)";
constexpr TextView SLASH = UR"(\s*[/／]\s*)";
constexpr TextView DATE_LABEL =
    UR"((?:生效日期|签订日期|签署日期|截止日期|更新日期|起始日期|完成日期|日期(?:为|：))\s*)";
// Like DATE_LABEL, it stands outside group 1 of the patterns that use it, so the word before the
// date stays out of the span.
constexpr TextView PREPOSITION =
    UR"((?:生效于|截止于|始于|结束于|截至|自|至|于|从|到|不晚于|不迟于|不得晚于)\s*)";

// 2024-03-05, 2024 / 3 / 5
const Regex RE_COMPACT_ISO_OR_SLASH_YMD{
    concat(NO_DIGIT_BEFORE, YEAR, JOINT, MONTH, JOINT, DAY, NO_DIGIT_AFTER)};
// 生效日期：05.03.2024
const Regex RE_CN_LABELLED_DMYYYY_DOT{
    concat(DATE_LABEL, U"(", DAY, DOT, MONTH, DOT, YEAR, U")", NO_DIGIT_AFTER)};
// 自1/2/2024
const Regex RE_CN_CONTEXTUAL_DMY_SLASH{
    concat(PREPOSITION, U"(", DAY, SLASH, MONTH, SLASH, YEAR, U")", NO_DIGIT_AFTER)};
// 至2024年3月5日
const Regex RE_CN_CONTEXTUAL_YMD{concat(PREPOSITION, U"(", YEAR, UR"(\s*年\s*)", MONTH, UR"(\s*月\s*)", DAY,
                                        UR"(\s*日))", NO_DIGIT_AFTER)};
// 31/12/2024, 12/31/2024
const Regex RE_BARE_SLASH_CALENDAR_TRIPLET{
    concat(NO_DIGIT_BEFORE, DAY, SLASH, DAY, SLASH, YEAR, NO_DIGIT_AFTER)};
// 2024 年 3 月 5 日: at least one blank, within one cell.
const Regex RE_CN_SPACED_YMD_DATE{concat(NO_DIGIT_BEFORE, UR"((?=[\d年月]{4,10}\p{Zs}))", YEAR,
                                         UR"(\p{Zs}*年\p{Zs}*)", MONTH, UR"(\p{Zs}*月\p{Zs}*)", DAY,
                                         UR"(\p{Zs}*日)")};
// The 09:00-17:00 after such a date.
const Regex RE_HOURS_AFTER_DATE{
    UR"(\s+((?:[01]?\d|2[0-3]):[0-5]\d\s*-\s*(?:[01]?\d|2[0-3]):[0-5]\d)(?![0-9:]))"};
// The 3月15日 of 3月15日前, whose 前 stays readable. Groups 1 and 2 are the month and the day.
const Regex RE_CN_MONTH_DAY_CALENDAR_DEADLINE{
    concat(NO_DIGIT_BEFORE, U"(", MONTH, U")月(", DAY, U")日(?![0-9月])")};
// 2019-2021
const Regex RE_YEAR_RANGE{concat(NO_DIGIT_BEFORE, YEAR, U"-", YEAR, NO_DIGIT_AFTER)};

// The [ ]月 of a template.
const Regex RE_EMPTY_MONTH_SLOT{UR"(\s*\[\s*\]\s*月)"};
// 2024年 月 日, 2024年3月___日
const Regex RE_UNFILLED_SIGNATURE_DATE{
    concat(YEAR, UR"(\h*+年(?:[\h_＿]*+月[\h_＿\d]*+|[\h_＿]*+\d{1,2}[\h_＿]*+月[\h_＿]*+)日)")};

// Includes tabs and line breaks, so a 年 in the next cell or on the next line is still reached.
constexpr TextView WS_BEFORE_CN_NIAN =
    U" \t\n\r\f\v\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A\u200B"
    U"\u202F\u205F\u3000";

bool is_date(const Span& span) {
  return span.is(Entity::DateTime);
}

bool is_any(const Span&) {
  return true;
}

// Defined by exclusion: a type that is not listed here, including one added later, counts as an
// identifier and protects the dates inside it.
bool is_identifier(const Span& span) {
  return !span.is(Entity::Person, Entity::Organization, Entity::Location, Entity::Gpe, Entity::DateTime,
                  Entity::Money, Entity::Percent);
}

using SpanFilter = bool (*)(const Span&);

// An overlap is enough to count. Empty means that no span counted, which callers must tell apart
// from a low score.
std::optional<double> best_score_over(Range range, const Spans& spans, SpanFilter counts) {
  std::optional<double> best;
  for (const Span& span : spans) {
    if (span.overlaps(range) && counts(span)) best = std::max(best.value_or(span.score), span.score);
  }
  return best;
}

// One span has to cover the whole range; two that cover it between them do not count.
bool a_date_covers(Range range, const Spans& spans) {
  return std::ranges::any_of(spans, [&](const Span& span) { return is_date(span) && span.covers(range); });
}

void add_date_unless_covered(Spans& spans, Range range, double score) {
  if (!a_date_covers(range, spans)) spans.push_back({range, Entity::DateTime, score});
}

// Merging the date of abc2024.3.5@qq.com would drop the address around it.
Ranges outside_identifiers(TextView text, const Spans& spans, Ranges dates) {
  if (dates.empty()) return dates;
  const Ranges codes = contract_code_label_ranges(text);
  std::erase_if(dates, [&](Range date) {
    // The identifier must be larger than the date to protect it. One with exactly the same range
    // does not, and merge_dates then replaces it with the date.
    return overlaps_any(date, codes) || std::ranges::any_of(spans, [&](const Span& span) {
             return span.covers(date) && span.range() != date && is_identifier(span);
           });
  });
  return dates;
}

// Removes every span that touches one of the dates, whatever its type, and puts one date span
// there. Callers therefore pass the dates through outside_identifiers first, or larger identifiers
// would be lost.
Spans merge_dates(const Spans& spans, const Ranges& dates, SpanFilter lends_score) {
  Spans result = without(spans, [&](const Span& span) { return overlaps_any(span, dates); });
  for (const Range date : dates) {
    // Scores are read from the original spans, as the result no longer holds the overlapping ones.
    // Pieces of 0.97 and 0.90 give 0.97; a single piece of 0.60 gives 0.93.
    const double score = std::max(DATE_SCORE, best_score_over(date, spans, lends_score).value_or(0));
    result.push_back({date, Entity::DateTime, score});
  }
  return result;
}

// The dates of a signature block whose month or day is still to be written in.
Ranges cn_signature_date_ymd_ranges(TextView text) {
  return RE_UNFILLED_SIGNATURE_DATE.find_ranges(text);
}

// 第2000年, 重现期2000年 and 2000年一遇 count years.
bool is_cn_ordinal_phase_year_not_calendar(TextView text, Range year) {
  // These words turn the year into a count or an ordinal; blanks between them and the number are
  // ignored.
  return ends_with_any(trim_right(left_of(text, year, 8)), {U"第", U"重现期", U"历时", U"长达"}) ||
         right_of(text, year, 2) == U"一遇";
}

}  // namespace

Spans merge_compact_iso_style_date_entities(TextView text, const Spans& spans) {
  return merge_dates(spans, outside_identifiers(text, spans, RE_COMPACT_ISO_OR_SLASH_YMD.find_ranges(text)),
                     is_date);
}

Spans merge_cn_labelled_european_dot_ymd_dates(TextView text, const Spans& spans) {
  Ranges dates;
  // Two forms can find the same date: 自1/2/2024 matches both the form with a preposition and the
  // bare triplet. Without this check merge_dates would add it twice.
  const auto add = [&](Range date) {
    if (std::ranges::find(dates, date) == dates.end()) dates.push_back(date);
  };
  for (const Regex* form : {&RE_CN_LABELLED_DMYYYY_DOT, &RE_CN_CONTEXTUAL_DMY_SLASH, &RE_CN_CONTEXTUAL_YMD}) {
    std::ranges::for_each(form->find_ranges(text, 1), add);
  }
  for (const Range triplet : RE_BARE_SLASH_CALENDAR_TRIPLET.find_ranges(text)) {
    // The pattern allows up to 31 in both places, so 13/14/2024 reaches this point and is refused
    // as no real day.
    if (bare_slash_calendar_triplet_is_valid(slice(text, triplet))) add(triplet);
  }
  return merge_dates(spans, outside_identifiers(text, spans, std::move(dates)), is_date);
}

Spans merge_cn_spaced_ymd_date_entities(TextView text, const Spans& spans) {
  const Ranges dates = outside_identifiers(text, spans, RE_CN_SPACED_YMD_DATE.find_ranges(text));
  // Unlike the other merges, this one lets a span of any type lend its score.
  Spans result = merge_dates(spans, dates, is_any);
  for (const Range date : dates) {
    if (const Match hours = RE_HOURS_AFTER_DATE.match(text, date.end)) {
      // The hours become a span of their own, without the blank before them, unless a date span
      // already covers them.
      add_date_unless_covered(result, hours.range(1), RANGE_SCORE);
    }
  }
  return result;
}

Spans expand_cn_datetime_trailing_nian_char(TextView text, const Spans& spans) {
  const Ranges unfilled = cn_signature_date_ymd_ranges(text);
  // Completes a bare year with the 年 behind it, across blanks: 2024| 年 becomes 2024 年. Spans that
  // are refused are returned unchanged, not dropped.
  return transformed(spans, [&](const Span& span) {
    if (!is_date(span) || !RE_BARE_CN_CALENDAR_YEAR.matches(trim(slice(text, span)))) return span;
    Offset nian = span.end;
    while (is_one_of(char_at(text, nian), WS_BEFORE_CN_NIAN)) ++nian;
    if (char_at(text, nian) != U'年') return span;
    const Range year{span.start, nian + 1};
    // The 年 stays outside when it belongs to a template still to be filled in, to a count of years
    // or to an enrolment quota. In 2024年 月 日 the span remains 2024. The quota test is put to the
    // year both without and with its 年.
    const bool refused =
        RE_EMPTY_MONTH_SLOT.matches_start(right_of(text, year, 16)) || covered_by_any(year, unfilled) ||
        is_cn_ordinal_phase_year_not_calendar(text, year) || cn_enrollment_quota_year_span(text, span) ||
        cn_enrollment_quota_year_span(text, year);
    return refused ? span : span.with_range(year);
  });
}

Spans promote_cn_plain_hhmm_time_ranges(TextView text, const Spans& spans) {
  Spans result = spans;
  for (const Range hours : RE_CN_PLAIN_HHMM_RANGE.find_ranges(text)) {
    add_date_unless_covered(result, hours, DATE_SCORE);
  }
  return result;
}

Spans promote_cn_month_day_calendar_deadlines(TextView text, const Spans& spans) {
  // No year is known here, so a leap year lets 2月29日 pass while 2月30日 is still refused.
  constexpr int leap_year = 2000;
  Spans result = spans;
  for (const Match& match : RE_CN_MONTH_DAY_CALENDAR_DEADLINE.find_all(text)) {
    const auto number = [&](int group) { return parse_integer(match.text(group)).value_or(0); };
    // Five characters hold four digits and 年, so the 3月15日 of 2024年3月15日 is not added as a date of
    // its own. Any other real month and day is, whether 前 follows or not.
    if (calendar_ymd_ok(leap_year, number(1), number(2)) &&
        !RE_YEAR_WITH_NIAN.matches(before(text, match.start(), 5))) {
      add_date_unless_covered(result, match.range(), DATE_SCORE);
    }
  }
  return result;
}

Spans promote_cn_hyphen_four_digit_year_range_dates(TextView text, const Spans& spans) {
  Spans result = spans;
  for (const Range years : RE_YEAR_RANGE.find_ranges(text)) {
    if (a_date_covers(years, result)) continue;
    // Removes the date pieces inside the range, such as 2019 and 2021 found separately. Spans of
    // other types stay, as do dates that reach beyond the range.
    std::erase_if(result, [&](const Span& span) { return is_date(span) && years.covers(span); });
    // Takes the score from the original spans, since the pieces are already gone from the result.
    // There is no floor as in merge_dates: pieces of 0.60 give a range of 0.60.
    result.push_back({years, Entity::DateTime, best_score_over(years, spans, is_any).value_or(RANGE_SCORE)});
  }
  return result;
}

}  // namespace velmora::rules
