// The days and hours of public events, which notices write in Chinese numerals.
#include "base/regex.h"
#include "core/anonymization/rules/temporal/temporal.h"

namespace velmora::rules {
namespace {

constexpr TextView CN_AGENDA_MD_NUM = UR"([零〇一二三四五六七八九十百千万两兩壹贰叁肆伍陆柒捌玖拾])";
constexpr TextView PART_OF_DAY = U"(?:上午|下午|中午|晚间)";

const Regex RE_MONTH_AND_DAY{concat(CN_AGENDA_MD_NUM, U"+月", CN_AGENDA_MD_NUM, U"+日")};
const Regex RE_MONTH_AT_END{concat(CN_AGENDA_MD_NUM, U"+月$")};
const Regex RE_DAY{concat(CN_AGENDA_MD_NUM, U"+日")};
const Regex RE_PART_OF_DAY_AT_END{concat(PART_OF_DAY, U"$")};
const Regex RE_HOUR{concat(CN_AGENDA_MD_NUM, U"+点")};
const Regex RE_PART_OF_DAY_AND_HOUR{concat(PART_OF_DAY, CN_AGENDA_MD_NUM, U"+点")};

// 会议定于. The day stands between that and the hour, which therefore gets more room.
const Regex RE_MEETING_ON_DAY{UR"((?:会议|论坛|座谈会).{0,12}(?:定于|为|于))"};
const Regex RE_MEETING_AT_HOUR{UR"((?:会议|论坛|座谈会).{0,16}(?:定于|为|于))"};

bool meeting_is_held(const Regex& meeting, TextView context) {
  return meeting.found_in(context) && contains_any(context, {U"举行", U"召开", U"举办"});
}

// An exhibition, a meeting, a delivery period or a works plan.
bool cn_agenda_month_day_window_ok(TextView text, Range date) {
  const TextView context = around(text, date, 30, 36);
  const auto mentions = [&](Words words) { return contains_any(context, words); };
  if (mentions({U"展览", U"展会", U"展出", U"观展"}) && mentions({U"开幕", U"闭幕", U"开展"})) return true;
  if (meeting_is_held(RE_MEETING_ON_DAY, context)) return true;
  if (mentions({U"交货期", U"供货期", U"交付期"}) &&
      starts_with_any(right_of(text, date, 14),
                      {U"之前", U"以内", U"以前", U"前完成", U"前交付", U"前到货"})) {
    return true;
  }
  return mentions({U"工程计划", U"施工计划", U"建设计划", U"进度计划", U"计划于"}) &&
         mentions({U"开工", U"竣工", U"通车", U"试运行"});
}

// The model often cuts 三月十五日 and 上午九点 in two, so each half looks for the other.
bool cn_agenda_datetime_span_should_suppress(TextView text, Range range, TextView compact) {
  if (RE_MONTH_AND_DAY.matches(compact)) return cn_agenda_month_day_window_ok(text, range);
  if (RE_MONTH_AT_END.matches(compact)) {
    const Match day = RE_DAY.match(right_of(text, range, 12));
    return day && cn_agenda_month_day_window_ok(text, {range.start, range.end + day.end()});
  }
  if (RE_DAY.matches(compact)) {
    return RE_MONTH_AT_END.found_in(left_of(text, range, 8)) &&
           cn_agenda_month_day_window_ok(text, {range.start - 4, range.end});
  }
  const bool is_hour =
      (RE_PART_OF_DAY_AT_END.matches(compact) && RE_HOUR.matches_start(right_of(text, range, 8))) ||
      (RE_HOUR.matches(compact) && RE_PART_OF_DAY_AT_END.found_in(left_of(text, range, 4))) ||
      RE_PART_OF_DAY_AND_HOUR.matches(compact);
  return is_hour && meeting_is_held(RE_MEETING_AT_HOUR, around(text, range, 40, 28));
}

}  // namespace

Spans suppress_cn_agenda_datetimes(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    return span.is(Entity::DateTime) &&
           cn_agenda_datetime_span_should_suppress(text, span, compact(slice(text, span)));
  });
}

}  // namespace velmora::rules
