// The edges of amounts.
#include "base/regex.h"
#include "core/anonymization/rules/temporal/currencies.h"
#include "core/anonymization/rules/temporal/figures.h"
#include "core/anonymization/rules/tighten/rewrite.h"
#include "core/anonymization/rules/tighten/tighten.h"

namespace velmora::rules {
namespace {

constexpr TextView BLANKS = U" \t\u00A0";
constexpr TextView MINUS_SIGNS = U"-−";
constexpr TextView OPENING_BRACKETS = U"(（";

constexpr TextView MONEY_GROUPED_INT = UR"(\d++(?:[,，]\d{3}(?!\d)){0,8}+)";
constexpr TextView DECIMALS = UR"((?:\.\s*+\d++)?+)";
// 1.234.567,89, 82.200,00, 82 200,00, 1'200.00 and 2.500,- in European notation, which the two above would
// cut at the comma.
constexpr TextView EUROPEAN_FIGURE =
    UR"((?:\d{1,3}(?:\.\d{3}(?!\d)){2,8}+(?:,(?:\d{2}(?!\d)|-))?|)"
    UR"(\d{1,3}(?:\h\d{3}(?!\d)){1,8}+,(?:\d{2}(?!\d)|-)|\d{1,3}(?:['’]\d{3}(?!\d)){1,8}+(?:\.\d{2}(?!\d))?|)"
    UR"((?:\d{1,3}(?:\.\d{3}(?!\d))?+|\d{4,9}+),(?:\d{2}(?!\d)|-)))";
constexpr TextView CN_NUMERAL = U"零〇一二三四五六七八九十百千万亿兆两兩壹贰叁肆伍陆柒捌玖拾佰仟貳參叄陸萬億";
constexpr TextView CN_FX_LONG_UNIT_PIECE =
    U"(?:新加坡|加拿大|澳大利亚|新西兰|澳门|韩)元|新台币|瑞士法郎|法郎|卢布|泰铢|(?i:thousand|million|billion)";
// The 余万 of 50余万, and the 千 of 3千美元.
constexpr TextView SCALE = U"[余多]?[十百千万亿兆]{1,3}[余多]?|[余多](?=[元圆])";

// 1,200.50万元, 500 USD, and the [500]万元 of a filled-in form. Never a part of a number, nor a percentage.
const Text FIGURE_AMOUNT = concat(
    UR"((?:[\[【]\h*+(?=[\d,.\h]{1,24}[\]】]\h*+[万亿元圆]))?(?<!\d)(?:)", EUROPEAN_FIGURE, U"|",
    MONEY_GROUPED_INT, DECIMALS, U")", UR"((?:\h*+[\]】)）](?=\h*+[万亿元圆]))?(?:\s*+(?:)", SCALE,
    UR"())?(?:\s*+(?:元|圆|)", CN_FX_LONG_UNIT_PIECE, UR"(|角|分|块))?(?:\s*+(?i:)", MAJOR_CURRENCY_CODES,
    U"|", CN_PROMOTE_EXTRA_ISO4217, UR"(|美元|美金|人民币|欧元|英镑|日元|港币))?(?!\s*+%))");
// 壹万元整, 伍 万 元, 一点五亿元, 五十余万
const Text WRITTEN_AMOUNT =
    concat(UR"((?:[\[【](?=[)", CN_NUMERAL, UR"(]{1,20}[\]】][万亿元圆]))?[)", CN_NUMERAL,
           UR"(元圆圓角分整正](?:[\p{Zs}\]】点余多]{0,8}+[)", CN_NUMERAL, U"元圆圓角分整正]){1,60}");
const Regex RE_AMOUNT{concat(FIGURE_AMOUNT, U"|", WRITTEN_AMOUNT)};

const Regex RE_MONEY_TIGHTEN_TAIL_KEEP{
    UR"(\s*(?:百万|千万|十亿|百亿|千亿|万|亿|兆)?\s*(?:澳元|澳币|港元|港币|美元|美金|新元|新币|欧元|)"
    UR"(英镑|日元|加元|加币|元|圆)?)"};
const Regex RE_MONEY_TIGHTEN_LEAD_KEEP{UR"((?:数|几|多|近|逾|约|上)\s*$)"};

// " (Five Hundred US Dollars only)"
const Regex RE_EN_WRITTEN_CURRENCY_IN_PARENS{
    UR"((?i)\h{0,4}[(（](?=[^()（）]{0,160}?\b(?:one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|)"
    UR"([a-z]{3,5}teen|(?:twen|thir|for|fif|six|seven|eigh|nine)ty|hundred|thousand|million|billion)\b))"
    UR"((?=[^()（）]{0,160}?\b(?:dollars?|euros?|pounds?|yuan|yen|renminbi|rmb|usd|only)\b))"
    UR"((?![^()（）]{0,160}?\b(?:per|each|for|to|is|shall|if|in(?!\h+words))\b)[a-z ,.:-]{3,160}+[)）])"};

// SAY US DOLLARS … ONLY frames the amount in words: the frame is no part of it.
const Regex RE_SAY_BEFORE{UR"((?i)(?<![A-Za-z])say\h+$)"};
const Regex RE_ONLY_AFTER{UR"((?i)\h+only$)"};
const Regex RE_FRAMED_WORDS_IN_PARENS{
    UR"((?i)^\h{0,4}[(（][^()（）a-z]{0,8}say(?![a-z])|(?<![a-z])only\h*[)）]$)"};

// In all three the second end runs to the end of the span, so that no part of it is lost.
constexpr TextView RANGE_JOINT = UR"(\h*+[-－–—~～至到]\h*+)";
constexpr TextView CURRENCY_SIGN = UR"((?:(?:人民币|[A-Z]{3}|[A-Z]{0,2}[$¥￥€£])\h*+)?)";
const Text FIGURE = concat(MONEY_GROUPED_INT, DECIMALS);
const Text ANY_NUMBER = concat(U"(?:", FIGURE, U"|[", CN_NUMERAL, U"]{1,20})");
// 50万到八十万元
const Regex RE_SPLIT_WAN_DAOWAN{concat(U"(?s)(?<a>", CURRENCY_SIGN, ANY_NUMBER,
                                       UR"(\h*+万元?)\h*+到\h*+(?<b>)", ANY_NUMBER, UR"(\h*+万.*))")};
// 三千至五千元
const Regex RE_SPLIT_CN_NUM_RANGE_YUAN{concat(U"(?s)(?<a>", CURRENCY_SIGN, U"[", CN_NUMERAL, U"]{1,20}元?)",
                                              RANGE_JOINT, U"(?<b>[", CN_NUMERAL, U"]{1,20}元.*)")};
// ¥1,000-¥2,000, 30~50万元
const Regex RE_SPLIT_ASCII_MONEY_RANGE{concat(U"(?s)(?<a>", CURRENCY_SIGN, FIGURE,
                                              UR"((?:\h*+[万亿元]{1,2})?))", RANGE_JOINT, U"(?<b>",
                                              CURRENCY_SIGN, UR"(\d.*))")};

// The position of the last character before `position` that is no blank; -1 when there is none.
Offset last_before_blanks(TextView text, Offset position) {
  while (is_one_of(char_at(text, position - 1), BLANKS)) --position;
  return position - 1;
}

// The words of USD 500 (SAY US DOLLARS FIVE HUNDRED ONLY) are an amount of their own, between a frame that
// stays readable.
Span take_in_written_amount(TextView text, Span span) {
  const TextView words = RE_EN_WRITTEN_CURRENCY_IN_PARENS.match(slice_from(text, span.end)).text();
  if (!RE_FRAMED_WORDS_IN_PARENS.found_in(words)) span.end += length(words);
  return span;
}

Span without_closing_only(TextView text, Span span) {
  if (RE_SAY_BEFORE.found_in(left_of(text, span, 8))) {
    span.end -= length(RE_ONLY_AFTER.search(slice(text, span)).text());
  }
  return span;
}

Span start_at_sign_or_bracket(TextView text, const Span& span) {
  const TextView frag = slice(text, span);
  const Offset digit = std::ranges::find_if(frag, is_digit) - frag.begin();
  const Offset sign = last_before_blanks(frag, digit);
  const bool opens =
      is_one_of(char_at(frag, sign), MINUS_SIGNS) || is_one_of(char_at(frag, sign), OPENING_BRACKETS);
  // What stands before the bracket of 壹万元整（10,000元） is an amount as well.
  if (digit == length(frag) || !opens || RE_AMOUNT.found_in(slice(frag, 0, sign))) return span;
  return narrowed(span, Range{sign, length(frag)});
}

Span take_in_leading_digits(TextView text, Span span) {
  if (!equals_any(slice(text, span), {U"千万元", U"千万", U"亿元"})) return span;
  span.start = last_before_blanks(text, span.start) + 1;
  for (bool seen_point = false;; --span.start) {
    const char32_t c = char_at(text, span.start - 1);
    if (c == U'.' && !seen_point && is_digit(char_at(text, span.start - 2))) {
      seen_point = true;
    } else if (!is_digit(c) && !is_one_of(c, U",，")) {
      return span;
    }
  }
}

Spans split_range(TextView text, const Span& span) {
  for (const Regex* form : {&RE_SPLIT_WAN_DAOWAN, &RE_SPLIT_CN_NUM_RANGE_YUAN, &RE_SPLIT_ASCII_MONEY_RANGE}) {
    if (const Match ends = form->match(slice(text, span))) {
      return {narrowed(span, ends.range(U"a")), narrowed(span, ends.range(U"b"))};
    }
  }
  return {span};
}

// Where the amount at `start` begins, with its sign or bracket and a word such as 约.
Offset amount_start(TextView frag, Offset start) {
  if (is_one_of(char_at(frag, start - 1), MINUS_SIGNS)) {
    --start;
  } else if (const Offset bracket = last_before_blanks(frag, start);
             is_one_of(char_at(frag, bracket), OPENING_BRACKETS)) {
    start = bracket;
  }
  const Match lead = RE_MONEY_TIGHTEN_LEAD_KEEP.search(slice(frag, 0, start));
  return lead ? lead.start() : start;
}

Spans tighten_amount(TextView text, const Span& span) {
  if (is_cn_penalty_ratio_fraction_not_money(text, span)) return {};
  const TextView frag = slice(text, span);
  const Ranges amounts = RE_AMOUNT.find_ranges(frag);
  if (amounts.empty()) return {without_closing_only(text, span)};
  Offset end = RE_MONEY_TIGHTEN_TAIL_KEEP.match(frag, amounts.back().end).end();
  // 壹万元整（¥10,000） keeps both of its brackets.
  if (contains_any_char(slice(frag, amounts.front().start, end), OPENING_BRACKETS) &&
      is_one_of(char_at(frag, end), U")）")) {
    ++end;
  }
  return {narrowed(span, Range{amount_start(frag, amounts.front().start), end})};
}

}  // namespace

Spans expand_money_trailing_paren_written_amount(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Money}, take_in_written_amount);
}

Spans expand_money_leading_sign_parens(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Money}, start_at_sign_or_bracket);
}

Spans expand_money_leading_digits_into_cn_unit_span(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Money}, take_in_leading_digits);
}

Spans split_money_range_entities(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Money}, split_range);
}

Spans tighten_money_entity_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Money}, tighten_amount);
}

}  // namespace velmora::rules
