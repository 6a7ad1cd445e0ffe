/*
 * Gathers the ranges of a segment whose numbers are to stay readable. It starts from the fixed
 * wording, adds matches that count only beside certain words, then adds those of two pattern
 * tables that need no further check. The masker asks whether a quantity overlaps one of these
 * ranges and, if so, leaves the whole quantity alone, so a range need not cover all of it. Offsets
 * are those of the text passed in.
 */
#include "core/anonymization/quantity/exempt_spans.h"

#include "base/regex.h"
#include "core/anonymization/quantity/fixed_wording.h"
#include "core/anonymization/quantity/numerals.h"

namespace velmora::quantity {
namespace {

// Keeps a long dotted number from being tried again at each of its digits.
constexpr TextView SERIAL_START = UR"((?<!\d)(?<!\d\.))";
// Only 1900 to 2099, so that not just any four digits pass for a year.
constexpr TextView YEAR = UR"((?:19|20)\d{2})";
constexpr TextView EN_MONTH =
    U"(?:Jan(?:uary)?|Feb(?:ruary)?|Mar(?:ch)?|Apr(?:il)?|May|June?|July?|Aug(?:ust)?|Sep(?:t(?:ember)?)?|"
    U"Oct(?:ober)?|Nov(?:ember)?|Dec(?:ember)?)";
// The closing \b refuses a number that runs into letters, as in "page 5kg".
constexpr TextView EN_SERIAL = UR"(\d+(?:\.\d+)*\b)";
// One to four numerals, each of which may be followed by white space, as in 第 十 二 条. It must stay
// above the tables that use it, because these objects are initialised in the order in which they
// are written.
const Text CN_SERIAL = concat(U"(?:", cn_numeral(), UR"(\s*+){1,4})");

// A match is exempt as it stands, so each pattern has to carry its own limits. A lookahead keeps
// the next word out of the range: 3年用水 gives only 3年. In "1. 5台设备" at the start of a line the
// range ends before the 5, which can still be masked. 第 may be missing before 章 but not before 页:
// 三页 alone is not exempt here.
const Regex RE_EXEMPT_SPAN_PATTERNS[] = {
    // 第3.2款, 第十二章, 第三页
    Regex{UR"(第\s*+[0-9０-９]++(?:\.\d++)*+\s*+[条款章节课册卷篇页号])"},
    Regex{concat(UR"((?:第\s*+)?)", CN_SERIAL, U"[条款章节课册卷篇]")},
    Regex{concat(UR"(第\s*+)", CN_SERIAL, U"[页号]")},
    // 一式两份, 甲方持一份
    Regex{concat(UR"((?:一式|(?:[甲乙丙丁]方)?各?[持执留])\s*+)", CN_SERIAL, U"份")},
    // 近三年, 3年用水, 未来两年
    Regex{concat(UR"(近(?:\d{1,3}|)", cn_numeral(), U")年")},
    Regex{UR"(\d{1,3}年(?=自来水|电力|用水|用电))"},
    Regex{U"未来两年|过去两年|过去三年|过去一年"},
    // 1. 总则, 1.2 项目概况 and 15 项目实施 at the start of a line
    Regex{concat(LINE_START, UR"(\d++\.\s)")},
    Regex{concat(LINE_START, UR"(\d++(?:\.\d++){1,5}(?=\s++[\u4e00-\u9fff]))")},
    Regex{concat(LINE_START, UR"(\d{1,2}\s++项目?[\u4e00-\u9fff])")},
    // 3.2条, 1.2.3 总则
    Regex{concat(SERIAL_START, UR"(\d++(?:\.\d++)++(?=[条款章节课]))")},
    Regex{concat(SERIAL_START, UR"(\d++(?:\.\d++){2,}+(?=\s++[\u4e00-\u9fffA-Za-z]))")},
    // 2026年__月__日, 2026年5月30日, 三月十日, ©2026年
    Regex{concat(U"(?:", YEAR, U")?年__月__日")},
    Regex{concat(U"(?:", YEAR, UR"(年)?\d{1,2}月\d{1,2}日)")},
    Regex{concat(cn_numeral(), U"{1,3}月", cn_numeral(), U"{1,3}日")},
    Regex{concat(UR"((?:©|\([Cc]\))\s*+)", YEAR, U"年")},
    // 百分之五（5%）
    Regex{UR"(百分之[零〇一二三四五六七八九十两兩壹贰叁肆伍陆柒捌玖拾\d]{1,4})"
          UR"((?:（\s*\d{1,3}(?:\.\d+)?\s*[%％]\s*）)?)"},
    Regex{BELT_AND_ROAD},
    // 18岁以下
    Regex{UR"(\d{1,2}岁(?:以下|及以上|以上))"},
};

// A date written with an English month needs its year: "May 30" alone does not match.
const Regex RE_EXEMPT_SPAN_PATTERNS_EN[] = {
    // Section 10, page 5, Art. 5
    Regex{concat(UR"((?i)\b(?:section|article|clause|part|schedule|appendix|exhibit|paragraph|para|page)\s+)",
                 EN_SERIAL)},
    Regex{concat(UR"((?i)\b(?:Art|Sec|Cl|Para)\.\s*)", EN_SERIAL)},
    // May 30, 2026; 30 May 2026; 2026-05-30; 5/30/2026; 10:30
    Regex{concat(UR"((?i)\b)", EN_MONTH, UR"(\s+\d{1,2}(?:st|nd|rd|th)?,?\s*)", YEAR, UR"(\b)")},
    Regex{concat(UR"((?i)\b\d{1,2}\s+)", EN_MONTH, UR"(\s+)", YEAR, UR"(\b)")},
    Regex{concat(UR"(\b)", YEAR, UR"(-\d{2}-\d{2}\b)")},
    Regex{concat(UR"(\b\d{1,2}/\d{1,2}/)", YEAR, UR"(\b)")},
    Regex{UR"(\b\d{1,2}:\d{2}(?::\d{2})?\b)"},
    // one-time, two (2) copies
    Regex{UR"((?i)\bone[\s-]+time\b)"},
    Regex{UR"((?i)\b(?:one|two|three|four|five|six|seven|eight|nine|ten)\s*\(\s*\d+\s*\)\s+)"
          UR"((?:copies|counterparts|originals)\b)"},
};

const Regex RE_STREET_NUMBER{UR"([\u4e00-\u9fff]{2,16}(?:路|街|大道|大道东|大道西|巷|弄)\d+号)"};
// Anchored at the end, so only white space may stand between the label and the street.
const Regex RE_UNIT_ADDRESS_LABEL{UR"(单位地址(?:电话)?\s*$)"};

constexpr TextView AGENDA_NUMERAL = U"[零〇一二三四五六七八九十百千万两兩壹贰叁肆伍陆柒捌玖拾]";
// The lookbehind lets a match begin only where a run of numerals begins, so a long run without 月
// is tried once and not again from each numeral.
const Regex RE_AGENDA_DAY{
    concat(U"(?<!", AGENDA_NUMERAL, U")", AGENDA_NUMERAL, U"++月", AGENDA_NUMERAL, U"++日")};
const Regex RE_AGENDA_TIME{concat(U"(?:上午|下午|中午|晚间)", AGENDA_NUMERAL, U"++点")};
const Regex RE_MEETING_FIXED{U"(?:会议|论坛|座谈会).{0,16}(?:定于|为|于)"};

// 羽毛球拍/长68厘米/重约300克
const Regex RE_SLASHED_LINE{
    UR"((?<![\u4e00-\u9fffA-Za-z0-9])[\u4e00-\u9fffA-Za-z0-9]++(?:/[^/，,。；;\n]++)++)"};
// The slash is part of the cue, so the word must open a part after the first: 长68厘米/红色 has no cue.
const Regex RE_SPECIFICATION_CUE{U"/(?:长|直径|重|芯为|外包)"};

const Regex RE_WORKING_DAYS{UR"(\d{1,4}个工作日)"};
const Regex RE_MONTHS{UR"(\d{1,3}个月)"};
const Regex RE_YEAR_RANGE{UR"(\d{1,2}至\d{1,2}年)"};

enum class Agenda { Exhibition, Meeting, Delivery, Engineering };

// Each kind asks for two signs together, since one word such as 展会 or 会议 may be there by chance.
// For Delivery the second sign must follow the date directly: 交货期为三月十日之前 passes, 交货期为三月十日起 does
// not.
bool cn_agenda_context_window_ok(TextView text, Range span, Agenda kind) {
  const TextView window = around(text, span, 30, 36);
  switch (kind) {
    case Agenda::Exhibition:
      return contains_any(window, {U"展览", U"展会", U"展出", U"观展"}) &&
             contains_any(window, {U"开幕", U"闭幕", U"开展"});
    case Agenda::Meeting:
      return RE_MEETING_FIXED.found_in(window) && contains_any(window, {U"举行", U"召开", U"举办"});
    case Agenda::Delivery:
      return contains_any(window, {U"交货期", U"供货期", U"交付期"}) &&
             starts_with_any(slice_from(text, span.end),
                             {U"之前", U"以内", U"以前", U"前完成", U"前交付", U"前到货"});
    case Agenda::Engineering:
      return contains_any(window, {U"工程计划", U"施工计划", U"建设计划", U"进度计划", U"计划于"}) &&
             contains_any(window, {U"开工", U"竣工", U"通车", U"试运行"});
  }
  return false;
}

// Appends the matches of `pattern` that `exempt` accepts. The predicate gets a range in the
// offsets of `text`, so it can also read the words around the match.
template <class Predicate>
void collect(TextView text, const Regex& pattern, Ranges& spans, Predicate exempt) {
  std::ranges::copy_if(pattern.find_ranges(text), std::back_inserter(spans), exempt);
}

void collect_form_label_street_address_exempt_spans(TextView text, Ranges& spans) {
  // Changes no result, as the label pattern needs the same word; it only saves the search for
  // streets.
  if (!contains(text, U"单位地址")) return;
  collect(text, RE_STREET_NUMBER, spans,
          [&](Range span) { return RE_UNIT_ADDRESS_LABEL.found_in(left_of(text, span, 20)); });
}

void collect_cn_agenda_month_day_exempt_spans(TextView text, Ranges& spans) {
  using enum Agenda;
  // One fitting kind is enough for a day.
  collect(text, RE_AGENDA_DAY, spans, [&](Range span) {
    return std::ranges::any_of(std::array{Exhibition, Meeting, Delivery, Engineering},
                               [&](Agenda kind) { return cn_agenda_context_window_ok(text, span, kind); });
  });
  // A clock time is exempt only near a meeting; the signs of the other three kinds do not count
  // for it.
  collect(text, RE_AGENDA_TIME, spans,
          [&](Range span) { return cn_agenda_context_window_ok(text, span, Meeting); });
}

// One cue exempts the whole slashed run: 羽毛球拍/长68厘米/重约300克 keeps both 68 and 300. The run ends at
// a comma, semicolon, full stop 。 or line break that follows its first slash.
void collect_commodity_spec_slash_exempt_spans(TextView text, Ranges& spans) {
  collect(text, RE_SLASHED_LINE, spans,
          [&](Range span) { return RE_SPECIFICATION_CUE.found_in(slice(text, span)); });
}

// A duration alone is not exempt. Each unit needs its own cue to the left: 工期30个工作日, 为期6个月,
// 监禁5至10年.
void collect_duration_literal_exempt_spans(TextView text, Ranges& spans) {
  collect(text, RE_WORKING_DAYS, spans,
          [&](Range span) { return follows_working_days_cue(text, span.start); });
  collect(text, RE_MONTHS, spans, [&](Range span) { return follows_months_cue(text, span.start); });
  collect(text, RE_YEAR_RANGE, spans, [&](Range span) { return contains(left_of(text, span, 24), U"监禁"); });
}

}  // namespace

// The patterns look for the digits themselves, so `text` must come in before anything in it is
// masked.
RangeSet collect_exempt_spans(TextView text) {
  Ranges spans = find_fixed_wording(text);
  collect_form_label_street_address_exempt_spans(text, spans);
  collect_cn_agenda_month_day_exempt_spans(text, spans);
  collect_commodity_spec_slash_exempt_spans(text, spans);
  collect_duration_literal_exempt_spans(text, spans);
  const auto add = [&](const Regex& pattern) {
    std::ranges::copy(pattern.find_ranges(text), std::back_inserter(spans));
  };
  // Both tables run whatever the language, so a bilingual segment keeps 第十条 as well as Section 10.
  std::ranges::for_each(RE_EXEMPT_SPAN_PATTERNS, add);
  std::ranges::for_each(RE_EXEMPT_SPAN_PATTERNS_EN, add);
  // The ranges are unsorted and may repeat: 第十二章 comes from the fixed wording and from the first
  // table.
  return RangeSet(std::move(spans));
}

// The cue may stand anywhere in the stretch before `start`; it need not touch the number.
bool follows_working_days_cue(TextView text, Offset start) {
  return contains_any(before(text, start, 28), {U"工作时间", U"工期", U"期限为", U"为期", U"项目工作"});
}

// The cues differ from those for working days: 不超过 is one here but not there, and 工期 the reverse.
// 为期 serves both.
bool follows_months_cue(TextView text, Offset start) {
  return contains_any(before(text, start, 40),
                      {U"最初", U"之间", U"为期", U"持续", U"跨越", U"不超过", U"至少", U"部署"});
}

}  // namespace velmora::quantity
