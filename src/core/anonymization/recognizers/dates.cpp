// Dates of the calendar. Periods (30日内) are quantities, and are dealt with after substitution.
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/recognizers.h"

namespace velmora::recognizers {
namespace {

// A form is filled in between blanks, underscores or brackets: 【2024】年 3 月__5__日.
Text field(TextView number, TextView unit) {
  return concat(UR"((?:[\[【] ?)?(?:)", number, UR"()[ _]{0,4}+[\]】]? ?)", unit);
}

constexpr TextView GAP = U"[ _]{0,4}+";
constexpr TextView PART_OF_MONTH = U"(?:[份底初末]|[上中下]旬)";
const Text YEAR = field(
    U"(?<![0-9])(?:19|20)[0-9]{2}|[一二贰][九〇零○ΟO0玖][〇零○ΟO0一二三四五六七八九壹贰叁肆伍陆柒捌玖]{2}",
    U"年");
// The years of the Republic, counted from 1912: 民国113年, 中华民国一一三年; bare, only with a month and a
// day.
const Text MINGUO_YEAR = field(
    U"(?:中华)?民国 ?(?:[0-9]{2,3}|[一二三四五六七八九〇零○]{2,3}|一百[零一二三四五六七八九十]{0,3}|"
    U"[一二三四五六七八九]?十[一二三四五六七八九]?|[一二三四五六七八九])",
    U"年");
const Text BARE_MINGUO_YEAR = field(U"(?<![0-9])1[01][0-9]", U"年");
const Text MONTH =
    field(U"(?<![0-9])(?:1[0-2]|0?[1-9])|十[一二]?|[一二三四五六七八九元]|[零壹]?[壹贰叁肆伍陆柒捌玖拾]{1,2}",
          U"月");
const Text DAY =
    field(U"[0-3]?[0-9]|[二三]?十[一二三四五六七八九]?|廿?[一二三四五六七八九]|[零壹贰叁肆伍陆柒捌玖拾]{1,3}",
          U"[日号]");
const Text DAY_AND_TIME = concat(
    DAY, U"(?:[至到~-]", DAY,
    UR"()?(?: ?(?:[上下中]午)? ?[0-2]?[0-9](?::[0-5][0-9](?::[0-5][0-9])?| ?[时点](?: ?[0-5]?[0-9] ?分)?))?)");

// What may follow a year: 3月5日, 3月底, 第一季度, 上半年, 年度
const Text IN_THE_YEAR = concat(U"(?:", GAP, MONTH, U"(?:", GAP, DAY_AND_TIME, U"|", PART_OF_MONTH,
                                U")?|第?[一二三四1-4]季度|[上下]半年|[度底初末])?");

constexpr TextView FIGURE_YEAR = U"(?:19|20)[0-9]{2}";
constexpr TextView FIGURE_MONTH = U"(?:1[0-2]|0?[1-9])";
constexpr TextView FIGURE_DAY = U"(?:3[01]|[12][0-9]|0?[1-9])";
constexpr TextView ENGLISH_MONTH =
    UR"((?i:jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|(?-i:May|MAY)|june?|july?|aug(?:ust)?|)"
    UR"(sep(?:t|tember)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?)\.?)";
const Text ENGLISH_DAY = concat(FIGURE_DAY, U"(?:st|nd|rd|th)?");
constexpr TextView FRENCH_MONTH =
    U"(?i:janvier|f[ée]vrier|mars|avril|mai|juin|juillet|ao[uû]t|septembre|octobre|novembre|d[ée]cembre)";
constexpr TextView GERMAN_MONTH =
    U"(?:Januar|Jänner|Februar|März|Maerz|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember)";
constexpr TextView SPANISH_MONTH =
    U"(?i:enero|febrero|marzo|abril|mayo|junio|julio|agosto|se?ptiembre|octubre|noviembre|diciembre)";
// What labels the expiry of a card: 有效期：09/27, Valid thru 09/2027
constexpr TextView EXPIRY_LABEL =
    U"(?:有效期(?:至|限)?|到期日(?:期)?|失效日期|(?<![A-Za-z])(?i:valid (?:thru|through|until)|expiry(?: date)?|"
    U"expiration(?: date)?|exp\\.?|expires))";

const PatternRule DATE_RULES[] = {
    // 2024年7月3日, 二〇二四年七月, 2024年度, 民国113年4月15日
    {Entity::DateTime, SHAPED, Regex{concat(U"(?:", YEAR, U"|", MINGUO_YEAR, U")", IN_THE_YEAR)}},
    {Entity::DateTime, SHAPED, Regex{concat(BARE_MINGUO_YEAR, GAP, MONTH, GAP, DAY_AND_TIME)}},
    // 7月3日, 7月底
    {Entity::DateTime, SHAPED, Regex{concat(MONTH, U"(?:", GAP, DAY_AND_TIME, U"|", PART_OF_MONTH, U")")}},
    // 去年10月, 同年5月11日
    {Entity::DateTime, SHAPED,
     Regex{concat(U"[去今明同当次本]年", MONTH, U"(?:", GAP, DAY_AND_TIME, U"|", PART_OF_MONTH, U")?")}},
    // 2024.07.01, 2024-7-1, 01/07/2024
    {Entity::DateTime, SHAPED,
     Regex{concat(UR"((?<![0-9])(?<![0-9]\.)(?:)", FIGURE_YEAR, U" ?([-/.]) ?", FIGURE_MONTH, UR"( ?\1 ?)",
                  FIGURE_DAY, U"|", FIGURE_DAY, U"([-/.])", FIGURE_DAY, UR"(\2)", FIGURE_YEAR,
                  U")(?![0-9])")}},
    // 113/04/15 and 民国113.4.15, but not a version or a clause: 版本113.04.15, 第113.4.15条
    {Entity::DateTime, SHAPED,
     Regex{
         concat(UR"((?<![0-9./-])(?<![第版vV§]|[第版vV§] |版本|版次|编号|条款|No\.|no\.|版本:|版本号|编号:))",
                UR"((?:(?:中华)?民国 ?)?1[01][0-9]([/.-]))", FIGURE_MONTH, UR"(\1)", FIGURE_DAY,
                UR"((?![0-9]|[./-][0-9]| ?[条款项节号版]))")}},
    // 14:26:09
    {Entity::DateTime, LIKELY, Regex{UR"((?<![0-9:])(?:[01]?[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](?![0-9:]))"}},
    // 日期：20240701, 2024.07
    {Entity::DateTime, SHAPED,
     Regex{concat(U"(?:日期|时间|期限|年月)", LABEL_GAP, U"(?<value>", FIGURE_YEAR,
                  U"(?:[01][0-9][0-3][0-9]|[-/.]", FIGURE_MONTH, U"))(?![0-9])")}},
    // July 3, 2024; 3rd day of July, 2024; July 2024; July 3
    {Entity::DateTime, SHAPED,
     Regex{concat(TOKEN_START, U"(?:", ENGLISH_DAY, U"(?: day)?(?: of)?[ -]", ENGLISH_MONTH, U"(?:,?[ -]?",
                  FIGURE_YEAR, U")?|", ENGLISH_MONTH, U"(?: ", ENGLISH_DAY, U"(?:(?:, ?| )", FIGURE_YEAR,
                  U")?|,? ", FIGURE_YEAR, U"))", TOKEN_END)}},
    // le 9 juillet 2024, 1er mars; 9. Juli 2024; 9 de julio de 2024; juillet 2024, Juli 2024
    {Entity::DateTime, SHAPED,
     Regex{concat(TOKEN_START, U"(?:(?:1er|", FIGURE_DAY, U") ", FRENCH_MONTH, U"(?: ", FIGURE_YEAR, U")?|",
                  FIGURE_DAY, U"\\. ?", GERMAN_MONTH, U"(?: ", FIGURE_YEAR, U")?|", FIGURE_DAY, U" de ",
                  SPANISH_MONTH, U"(?: del? ", FIGURE_YEAR, U")?|(?:", FRENCH_MONTH, U"|", GERMAN_MONTH,
                  U") ", FIGURE_YEAR, U"|", SPANISH_MONTH, U" de ", FIGURE_YEAR, U")", TOKEN_END)}},
    // The expiry of a card, which alone may as well be a fraction or a page: 有效期：09/27
    {Entity::DateTime, LABELLED,
     Regex{concat(EXPIRY_LABEL, LABEL_GAP, UR"((?<value>(?:0[1-9]|1[0-2]) ?/ ?(?:20)?[0-9]{2})(?![0-9/]))")}},
};

}  // namespace

Spans recognize_dates(TextView text) {
  return apply_rules(text, DATE_RULES);
}

}  // namespace velmora::recognizers
