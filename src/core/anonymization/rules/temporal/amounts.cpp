// What is an amount, and what only stands near one.
#include "base/regex.h"
#include "core/anonymization/rules/temporal/currencies.h"
#include "core/anonymization/rules/temporal/figures.h"
#include "core/anonymization/rules/temporal/temporal.h"

namespace velmora::rules {
namespace {

constexpr double UPPERCASE_SCORE = 0.995;

// 拾 is left out because it is a unit; upper_money_pattern admits it separately as a first
// character, for 拾伍万元.
constexpr TextView UPPER_DIGIT = U"[零壹贰貳叁參叄肆伍陆陸柒捌玖]";
constexpr TextView UPPER_NUMERAL = U"[零壹贰貳叁參叄肆伍陆陸柒捌玖拾佰仟万萬亿億]";

// 壹万贰仟元叁角整, with `gap` allowed between its characters. Without 元 it ends the word, or else 壹拾贰份
// would be an amount.
Text upper_money_pattern(TextView gap) {
  // An optional 叁角 or 伍分, with an optional 零 before the digit, as in 壹元零伍分.
  const auto fraction = [&](TextView unit) {
    return concat(U"(?:", gap, U"零?", gap, UPPER_DIGIT, gap, unit, U")?");
  };
  // Three endings are allowed: 元 with optional fractions and 整; a unit such as 万 followed by 整 or
  // 正; or nothing, if no Han character follows. 正 is not taken from 正式, so 壹万元正式 yields 壹万元. The
  // numerals are possessive: otherwise 壹 贰份, where gaps are allowed, would give back 贰 and settle
  // for 壹 before the blank.
  return concat(U"(?:", UPPER_DIGIT, U"|拾)(?:", gap, UPPER_NUMERAL, U"){0,40}+(?:", gap, U"[元圆圓]",
                fraction(U"角"), fraction(U"分"), U"(?:", gap,
                UR"((?:整|正(?![式常在确])))?|(?<=[拾佰仟万萬亿億])[整正]|)", UR"((?![\u4e00-\u9fff])))");
}

// Has no gaps, so it fits only text that has been through bare_numerals.
const Regex RE_CN_UPPER_MONEY_LITERAL{upper_money_pattern(U"")};
// 壹万, 拾伍
const Regex RE_CN_UPPER_MONEY_CORE{concat(UPPER_DIGIT, U"[拾佰仟万萬亿億]|拾", UPPER_NUMERAL)};
// The currency that an amount in capitals may begin with: 欧元捌万元整, which the model takes for a name.
constexpr TextView CURRENCY_BEFORE_CAPITALS = U"(?:人民币|美元|欧元|港币|港元|英镑|日元)";
const Regex RE_CURRENCY_BEFORE_CAPITALS{CURRENCY_BEFORE_CAPITALS};
// 人民币 壹 万 元 整 and 【伍】万元, but not the end of 大陆 or 队伍.
const Regex RE_CN_UPPER_MONEY_WITH_SPACES{concat(
    U"(?:", CURRENCY_BEFORE_CAPITALS, UR"(\p{Zs}{0,8})?(?:[【\[](?=[^】\]]{1,20}[】\]][拾佰仟万亿元圆]))?)",
    UR"((?!(?<=[大内登着水海])陆|(?<=[队入退落])伍))", upper_money_pattern(UR"([\p{Zs}【】\[\]]{0,8}+)"))};
// （大写：
const Regex RE_UPPERCASE_LABEL_BEFORE{UR"((?:^|[（(])\s*大写\s*[:：]?\s*$)"};

const Regex RE_RATE_WORD{UR"((?:收益率|内部收益率|投资收益率|净利润率|毛利率|利润率|回报率))"};
// 12%, 12 （%）
const Regex RE_PERCENT_SIGN_AFTER{UR"(^\s*+[（(]?\s*+[%％‰])"};
const Regex RE_MONEY_CUE{UR"((?:人民币|合计人民币|金额|价税合计|货款|大写))"};
// 叁拾万, （伍万）元, 5000
const Regex RE_NUMERAL_AMOUNT{
    UR"([【\[\(（]?\s*+[零〇一二三四五六七八九十百千万亿两兩壹贰叁肆伍陆柒捌玖拾佰仟\d]++)"
    UR"(\s*+[】\]\)）]?\s*+(?:元|万元|万|圆|整)?)"};

// The 600* of 600*600, and the *200 of 宽*300*200.
const Regex RE_FACTOR_BEFORE{UR"(\d\s*\*\s*$)"};
// Together with a * before the span this marks a middle factor, such as the 300 of 宽*300*200.
const Regex RE_FACTOR_AFTER{UR"(^\s*[,，]?\s*\*\s*\d)"};
const Regex RE_SMALL_DECIMAL{UR"(\d{1,2}[,.，]\d{1,4})"};
const Regex RE_PIECE_COUNT{UR"(\d+块)"};
const Regex RE_BUILDING_WORKS{UR"((?:规格|瓷片|块料|墙面|地面|屋面|砌体|定额|料墙面))"};

const Regex RE_CONTRACT_PRICE_WORD{UR"((?:工程|总价|结算|合价|合同))"};
// 商品单价：
const Regex RE_GOODS_PRICE_BEFORE{
    UR"((?:商品|货物|材料|设备|配件|产品)\s*(?:单价|价格|售价|零售价|市场价|出厂价|采购价)\s*[:：]?\s*$)"};
// 单价按件, 价格/套
const Regex RE_PRICE_PER_PIECE{UR"((?:单价|价格)\s*(?:按件|/件|/台|/套|/个))"};

// Case matters here, unlike in RE_THREE_LETTERS: an organisation written usd is not taken for a
// code.
const Regex ISO4217_KNOWN_ALPHA_CODE{concat(MAJOR_CURRENCY_CODES, U"|", CN_PROMOTE_EXTRA_ISO4217)};
const Regex RE_THREE_LETTERS{UR"((?i)[A-Z]{3})"};
const Regex RE_FINANCE_TAIL{
    UR"(^(?:收入|支出|储备|结算|清算|计价|变现|保值|走势|波动|汇率|兑(?:换|付)?|对(?:价|照)?|计(?:价|)"
    UR"(入)|挂钩|紧盯))"};

// Blanks go first, so that 人 民 币 is recognised as a currency and removed. 欧元【捌】万元整 becomes 捌万元整.
Text bare_numerals(TextView frag) {
  return remove_chars(RE_CURRENCY_BEFORE_CAPITALS.replace(compact(frag), U""),
                      U"（([【]】)）:：,，。；;、￥¥");
}

bool is_cn_upper_money_fragment(TextView frag) {
  const Text numerals = bare_numerals(frag);
  // The literal also accepts a lone 伍 or a row like 壹贰, so a money character or a pair such as 伍万
  // must confirm it.
  return RE_CN_UPPER_MONEY_LITERAL.matches(numerals) &&
         (contains_any_char(numerals, U"元圆圓角分整正") || RE_CN_UPPER_MONEY_CORE.found_in(numerals));
}

bool is_ratio_or_rate(TextView text, Range range) {
  if (is_cn_penalty_ratio_fraction_not_money(text, range) || is_percentage_ratio_not_money(text, range)) {
    return true;
  }
  // Only the rate itself: an amount that merely follows one (收益率6%，认购金额100万元) stays an amount.
  const bool is_rate = contains_any_char(slice(text, range), U"%％‰") ||
                       RE_PERCENT_SIGN_AFTER.found_in(right_of(text, range, 6));
  return is_rate && RE_RATE_WORD.found_in(around(text, range, 40, 24));
}

// Meant for spans of other types that are really amounts. The unit is optional, so a bare 5000
// tagged as a date beside 金额 qualifies too.
bool is_amount_near_cue(TextView text, Range range) {
  const TextView frag = trim(slice(text, range));
  return RE_MONEY_CUE.found_in(around(text, range, 24, 24)) &&
         (RE_NUMERAL_AMOUNT.matches(frag) || is_cn_upper_money_fragment(frag));
}

bool is_dimension_or_piece_count(TextView text, Range range) {
  const Text frag = compact(slice(text, range));
  // 20块 can be money as well as pieces, hence the demand for a building word nearby.
  if (RE_PIECE_COUNT.matches(frag) && RE_BUILDING_WORKS.found_in(around(text, range, 24, 12))) return true;
  const TextView left = left_of(text, range, 20);
  // A * straight before the span is required, plus one more sign: a digit before that *, a small
  // decimal as the span, or another factor after it. The second 600 of 600*600 qualifies, the
  // first does not.
  return trim_right(left).ends_with(U"*") &&
         (RE_FACTOR_BEFORE.found_in(left) || RE_SMALL_DECIMAL.matches(frag) ||
          RE_FACTOR_AFTER.found_in(right_of(text, range, 16)));
}

}  // namespace

// Works in both directions: money spans go when they are rates, while dates, persons and places go
// when they are amounts. The latter are only dropped here; no money span is put in their place.
Spans suppress_money_amount_false_positives(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    if (span.is(Entity::Money)) return is_ratio_or_rate(text, span);
    return span.is(Entity::DateTime, Entity::Person, Entity::Location) && is_amount_near_cue(text, span);
  });
}

Spans suppress_boq_engineering_list_money_false_positives(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    return span.is(Entity::Money) && is_dimension_or_piece_count(text, span);
  });
}

Spans suppress_commodity_price_money_entities(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    const TextView left = left_of(text, span, 20);
    // A contract word on the left keeps the amount: 材料单价：12元 loses its span, 合同材料单价：12元 keeps it.
    return span.is(Entity::Money) && !RE_CONTRACT_PRICE_WORD.found_in(left) &&
           (RE_GOODS_PRICE_BEFORE.found_in(left) || RE_PRICE_PER_PIECE.found_in(around(text, span, 20, 10)));
  });
}

Spans suppress_uppercase_cn_money_after_label(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    if (!span.is(Entity::Money) || !RE_UPPERCASE_LABEL_BEFORE.found_in(left_of(text, span, 14))) return false;
    const Text numerals = bare_numerals(slice(text, span));
    // Here 元 is not enough, unlike in is_cn_upper_money_fragment. After 大写： the span on 壹万元整 is
    // dropped because of 壹万, while 伍元整 has no such pair and stays.
    return RE_CN_UPPER_MONEY_LITERAL.matches(numerals) && RE_CN_UPPER_MONEY_CORE.found_in(numerals);
  });
}

// Adds spans without removing any, so the result can hold overlaps and duplicates. It takes no
// notice of a 大写 label: run after suppress_uppercase_cn_money_after_label, it would bring back
// what that removed.
Spans promote_cn_uppercase_money_with_spaces(TextView text, const Spans& spans) {
  Spans result = spans;
  for (const Range amount : RE_CN_UPPER_MONEY_WITH_SPACES.find_ranges(text)) {
    // The pattern also finds a lone 伍 before punctuation, which this check turns away.
    if (is_cn_upper_money_fragment(slice(text, amount)))
      result.push_back({amount, Entity::Money, UPPERCASE_SCORE});
  }
  return result;
}

// Three letters are a likely name for a company, so that takes a known code.
Spans suppress_location_gpe_iso4217_before_cn_finance_tail(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    if (!span.is(Entity::Location, Entity::Gpe, Entity::Organization)) return false;
    // ABC before 收入 is dropped when tagged as a place, but stays when tagged as an organisation,
    // since it is not a listed code.
    const Regex& code = span.is(Entity::Organization) ? ISO4217_KNOWN_ALPHA_CODE : RE_THREE_LETTERS;
    return code.matches(trim(slice(text, span))) && RE_FINANCE_TAIL.matches_start(right_of(text, span, 16));
  });
}

// 元朗 is a district of Hong Kong, and 元旦 no currency.
Spans suppress_places_naming_a_currency(TextView text, const Spans& spans) {
  // Two characters are fetched below because the lookahead needs the one after 元. 美|元 loses its
  // place span; 港|元朗 keeps it.
  static const Regex RE_CURRENCY_AFTER{U"[元币](?![朗代大旦月宵素件器])"};
  return without(spans, [&](const Span& span) {
    return span.is(Entity::Location, Entity::Gpe) && RE_CURRENCY_AFTER.matches_start(right_of(text, span, 2));
  });
}

}  // namespace velmora::rules
