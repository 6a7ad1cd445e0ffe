// Amounts of money and percentages.
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/recognizers.h"

namespace velmora::recognizers {
namespace {

// 1,200.00 or 1 200 000, from its first digit
constexpr TextView FIGURE =
    UR"((?<![0-9])(?:[0-9]{1,3}(?:, ?[0-9]{3}(?![0-9])){1,6}|[0-9]{1,3}(?: [0-9]{3}(?![0-9])){1,5}|)"
    UR"([0-9]{1,18}+)(?:\. ?[0-9]{1,8})?)";
constexpr TextView SCALE = UR"((?:[十百千]?[万萬亿億]{1,2}|[百千]))";
constexpr TextView CURRENCY_AFTER =
    UR"((?:[美欧港日澳加韩新]?元(?![旦月器素件])|圆|美金|港币|英镑|法郎|卢布|泰铢|新台币|人民币|)"
    UR"(块钱|(?<=[万千百])块))";
constexpr TextView CURRENCY_CODE = UR"((?:RMB|CNY|USD|EUR|GBP|JPY|HKD|SGD|AUD|CAD|CHF|KRW|MOP|TWD|NTD))";
// 3万 is money unless something else is counted.
constexpr TextView NOTHING_COUNTED =
    UR"((?! ?(?:[余多]? ?[平立千公吨股份个件台套人次户亩米字张只辆条册瓶箱袋度支片名家部标升斤克像小]|[kKmM㎡])))";
constexpr TextView NUMERAL = U"[零〇一二两三四五六七八九十百千万亿]";
constexpr TextView CAPITAL_DIGIT = U"[壹贰貳弍叁參参肆伍陆陸柒捌玖拾]";
constexpr TextView CAPITAL_NUMERAL = U"[零壹贰貳弍叁參参肆伍陆陸柒捌玖拾佰仟万萬亿億百千十两]";
constexpr TextView ENGLISH_NUMBER =
    U"(?:one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|(?:thir|four|fif|six|"
    U"seven|eigh|nine)teen|"
    U"(?:twen|thir|for|fif|six|seven|eigh|nine)ty|hundred|thousand|million|billion)";

// 82.200,00, 1.234.567, 82 200,00 and CHF 1'200.00 in European notation, 95,50 and 2.500,- too. Only beside
// a currency, since 1.200 alone may as well be 1.2.
constexpr TextView EUROPEAN_FIGURE =
    UR"((?<![0-9.,'’])(?:[0-9]{1,3}(?:\.[0-9]{3}(?![0-9])){2,6}+(?:,(?:[0-9]{2}|-))?|)"
    UR"([0-9]{1,3}(?: [0-9]{3}(?![0-9])){1,6}+,(?:[0-9]{2}|-)|)"
    UR"([0-9]{1,3}(?:['’][0-9]{3}(?![0-9])){1,6}+(?:\.[0-9]{2})?|)"
    UR"((?:[0-9]{1,3}(?:\.[0-9]{3}(?![0-9]))?+|[0-9]{4,9}+),(?:[0-9]{2}|-)|)"
    UR"([0-9]{1,3}\.[0-9]{3})(?![0-9]|\.[0-9]))";
// US DOLLARS, Pounds Sterling, RMB, HK$
constexpr TextView CURRENCY_WORDS =
    U"(?:(?:US|U\\.S\\.|United States|Hong Kong|HK|Singapore|Australian|Canadian|New Zealand|New Taiwan) )?"
    U"(?:dollars?|euros?|pounds?(?: sterling)?|yuan|renminbi|yen|(?:swiss )?francs?|won)|sterling|usd|eur|"
    U"gbp|hkd|rmb|cny|jpy|chf|sgd|aud|cad|euro|(?:US|HK|S|A|C|NT)?\\$";

const Text BRACKETED_FIGURE = concat(UR"((?:[\[【] ?)", FIGURE, UR"( ?[\]】]|)", FIGURE, U")");
const Text EUROPEAN_CURRENCY =
    concat(UR"((?:[€£¥]|(?:US|HK|S|R|A|C)?\$|欧元|瑞士法郎|克朗|(?<![A-Za-z])(?:)", CURRENCY_CODE,
           UR"(|DKK|SEK|NOK|PLN|CZK|HUF|BRL|(?i:euros?))(?![A-Za-z])))");
const Text EUROPEAN_AMOUNT = concat(EUROPEAN_FIGURE, U"(?: ?[-–] ?", EUROPEAN_FIGURE, U")?");
// ONE HUNDRED AND TWENTY THOUSAND, Seventy-Two
const Text NUMBER_WORDS =
    concat(ENGLISH_NUMBER, UR"((?:[ -](?:and )?)", ENGLISH_NUMBER, UR"(){0,24}(?![A-Za-z]))");
// AND CENTS FIFTY, and fifty cents, POINT FIVE
const Text CENTS_IN_WORDS = concat(UR"((?: and (?:cents? )?)", NUMBER_WORDS, UR"((?: cents?)?| point )",
                                   NUMBER_WORDS, UR"()?(?: only(?![A-Za-z]))?)");
constexpr TextView RANGE_JOINT = U" ?[-–~至到] ?";
const Text RANGE_FROM = concat(U"(?:", FIGURE, RANGE_JOINT, U")?");
// 3,5 and 0,125 with a decimal comma, before a percent sign
constexpr TextView DECIMAL_COMMA_FIGURE = UR"((?<![0-9.,])(?:[0-9]{1,3},[0-9]{1,2}|0,[0-9]{3,4})(?![0-9]))";

// "dollars one month later" is no amount; a scale word or a closing ONLY makes one.
const Regex RE_SURE_AMOUNT_IN_WORDS{UR"((?i)hundred|thousand|million|billion|only$)"};

bool is_amount_in_words(TextView amount) {
  return RE_SURE_AMOUNT_IN_WORDS.found_in(amount);
}

const PatternRule AMOUNT_RULES[] = {
    // 500元, 50余万元, [500]万元, 1亿2000万元, 3-5万美元
    {Entity::Money, SHAPED,
     Regex{concat(RANGE_FROM, U"(?:", FIGURE, U" ?[亿万] ?){0,2}", BRACKETED_FIGURE, U"[ _]{0,4}[余多]? ?",
                  SCALE, U"?[余多]? ?", CURRENCY_AFTER)}},
    // 3亿
    {Entity::Money, LIKELY,
     Regex{concat(BRACKETED_FIGURE, U" ?[余多]?(?>[十百千]?[万亿]{1,2})", NOTHING_COUNTED)}},
    // ¥1,200.00, USD 500, NT$300,000, MOP 18,000, 人民币300万, $1.5 million, 新台币28,000, EUR 380–620
    {Entity::Money, SHAPED,
     Regex{concat(UR"((?:(?<![A-Za-z])(?:US|HK|NT|MOP|S|A|C)?[¥$€£]|(?<![A-Za-z]))", CURRENCY_CODE,
                  UR"( ?[¥$]?|(?<=人民币|美元|港币|台币|欧元))[ :_]{0,3})", BRACKETED_FIGURE, U"(?:",
                  RANGE_JOINT, FIGURE, U")?(?: ?", SCALE,
                  UR"(| (?i:thousand|million|billion))?(?: ?元)?(?![0-9%年]))")}},
    {Entity::Money, SHAPED,
     Regex{concat(FIGURE, UR"( ?(?i:thousand |million |billion )?(?:)", CURRENCY_CODE,
                  UR"(|(?i:(?:US )?dollars|euros?|yuan|pounds sterling))(?![A-Za-z]))")}},
    // 三千元, 两万五千元整, 五十万
    {Entity::Money, SHAPED,
     Regex{concat(UR"((?<![第统唯每任单同这那0-9])(?:[一二两三四五六七八九十]|[数几][十百千万亿]))", NUMERAL,
                  U"{0,24}+(?:点", NUMERAL, U"{1,6}+)?[余多]?[万亿]?(?:", CURRENCY_AFTER,
                  U"(?:[零一二三四五六七八九]{1,2}[角分]){0,2}整?|(?<=[万亿])", NOTHING_COUNTED, U")")}},
    // 押金一万五
    {Entity::Money, LIKELY,
     Regex{concat(U"(?<!", NUMERAL, U")", NUMERAL, U"{1,3}[万千][一二三四五六七八九](?=[,。;)\n])")}},
    // 壹拾万元整, 贰 仟 元 伍 角
    {Entity::Money, CHECKED,
     Regex{concat(CAPITAL_DIGIT, U"(?: {0,3}", CAPITAL_NUMERAL, U"){0,32}+ {0,3}(?:(?:", CURRENCY_AFTER,
                  U"|[角])(?:(?: ?[零壹贰叁肆伍陆柒捌玖]){1,2} ?[角分]){0,2}|(?<=[万亿仟佰])",
                  NOTHING_COUNTED, U")(?: ?[整正](?![式在常]))?")}},
    // 合同总价：128000.00, with the unit left out
    {Entity::Money, LIKELY,
     Regex{concat(
         any_of(U"金额 总价 单价 价款 总额 小写 报价 工资 月薪 年薪 租金 押金 定金 保证金 注册资本 本金 余额 "
                U"税额 价税合计"),
         LABEL_GAP, U"(?<value>(?>", FIGURE, U"))", UR"((?= ?(?:[,。;)\]】\t\n/]|$)))")}},
    // 1,280,000.00 is written so only when it is money.
    {Entity::Money, LIKELY,
     Regex{concat(UR"((?<![0-9.,])[0-9]{1,3}(?:,[0-9]{3}){1,5}\.[0-9]{2}(?![0-9%]))", NOTHING_COUNTED)}},
    // 126,400 alone in a cell
    {Entity::Money, LIKELY, Regex{UR"((?<=\t)[0-9]{1,3}(?:,[0-9]{3}){1,5}(?:\.[0-9]{1,4})?(?=[\t\n]|$))"}},
    // Fifty Thousand US Dollars
    {Entity::Money, SHAPED,
     Regex{concat(
         UR"((?i)(?<![A-Za-z])(?:)", ENGLISH_NUMBER,
         UR"([ -](?:and )?){1,16}(?:(?:US|U\.S\.|United States|Hong Kong) )?(?:dollars|euros|yuan|renminbi))",
         CENTS_IN_WORDS)}},
    // SAY US DOLLARS ONE HUNDRED TWENTY THOUSAND ONLY: the currency is a part of the amount, SAY is not.
    {Entity::Money, SHAPED,
     Regex{
         concat(UR"((?i)(?<![A-Za-z$])(?:)", CURRENCY_WORDS, U")(?: ?: ?| )", NUMBER_WORDS, CENTS_IN_WORDS)},
     is_amount_in_words},
    // 82.200,00 €, € 38.550,00, EUR 1.200-1.800
    {Entity::Money, SHAPED, Regex{concat(EUROPEAN_CURRENCY, U" ?", EUROPEAN_AMOUNT)}},
    {Entity::Money, SHAPED, Regex{concat(EUROPEAN_AMOUNT, U" ?", EUROPEAN_CURRENCY)}},

    // 3.5%, 0.5‰, 10-15%, 3,5 %, 百分之三十, 万分之五
    {Entity::Percent, SHAPED,
     Regex{concat(U"(?:", RANGE_FROM, BRACKETED_FIGURE, U"|", DECIMAL_COMMA_FIGURE,
                  U") ?(?:[%‰‱]|(?i:per ?cent)(?![a-z]))")}},
    {Entity::Percent, SHAPED,
     Regex{UR"([百千万]分之 ?(?:[零〇一二两三四五六七八九十百点壹贰叁肆伍陆柒捌玖拾]{1,10}|)"
           UR"([0-9]{1,4}(?:\.[0-9]{1,4})?))"}},
};

}  // namespace

Spans recognize_amounts(TextView text) {
  return apply_rules(text, AMOUNT_RULES);
}

}  // namespace velmora::recognizers
