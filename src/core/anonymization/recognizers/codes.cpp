// The codes of contracts, licences, certificates, cases, patents and vehicles.
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/recognizers.h"
#include "core/anonymization/rules/temporal/contract_codes.h"

namespace velmora::recognizers {
namespace {

constexpr TextView CODE_LABELS =
    U"编号 编码 代码 序列号 流水号 合同号 协议号 订单号 标段号 单号 票号 收据号 发票号 保单号 "
    U"许可证 证号 证书号 文号 案号 函号 备案号 登记号 申请号 批准号 核准号 批号 专利 工号 学号 "
    U"社保号 社会保障卡 车架号 发动机号 识别代号 单元号 地块号 宗地号";
constexpr TextView ENGLISH_CODE_LABEL =
    UR"((?:contract|agreement|order|po|invoice|licen[cs]e|permit|certificate|patent|policy|serial|case|ref))"
    UR"(\.? ?(?:no|number)|ref)";

constexpr TextView PROVINCE = U"[京津冀晋蒙辽吉黑沪苏浙皖闽赣鲁豫鄂湘粤桂琼渝川贵黔云滇藏陕甘青宁新]";
constexpr TextView BRACKETED_YEAR = UR"([(\[〔【](?:19|20)[0-9]{2}[)\]〕】])";
// The abbreviation of the office that issued a paper, without the sentence before it.
constexpr TextView ISSUER = UR"((?:(?![的了为及和与号据于按依照见])\p{sc=Han}){1,8})";

// HT-2024/03(A), ZH2024-齐-0091
constexpr TextView LATIN_CODE =
    UR"([0-9A-Za-z](?:-\p{sc=Han}{1,3}(?=[0-9-])|[0-9A-Za-z_/-]|\.(?=[0-9A-Za-z])|)"
    UR"([(\[【〔][0-9A-Za-z]{1,8}[)\]】〕]){2,48})";
// 京房权证朝字第123456号
constexpr TextView WORDS_AND_NUMBER =
    UR"([\p{sc=Han}A-Za-z(\[【〔][\p{sc=Han}0-9A-Za-z()\[\]【】〔〕 -]{2,36}?[0-9] ?号)";
// 京B2-20201234, (赣)JZ安许证字[2018]020377
const Text WORDS_AND_CODE = concat(UR"((?:\(\p{sc=Han}\))?[A-Z]{0,3}\p{sc=Han}{1,6}(?:-|)", BRACKETED_YEAR,
                                   UR"()?[0-9A-Z][0-9A-Za-z_/-]{4,40})");
const Text LABELLED_CODE = concat(LATIN_CODE, UR"((?: ?号)?(?![0-9A-Za-z年月])|(?![号码为是]|分别|\(\()(?:)",
                                  WORDS_AND_NUMBER, U"|", WORDS_AND_CODE, U")");

// The numbers of registers and licences, often in groups: SO 48127, 852 417 396 00021, DE 298 415 667,
// 0817/2024, B-70ZK.
constexpr TextView REGISTER_LABELS =
    U"商业登记 登记证 牌照 执照号 识别码 登记标志 注册标志 统一编号 注册编号 公司编号";
constexpr TextView ENGLISH_REGISTER_LABEL =
    UR"((?:siret|siren|ust-?id(?:nr)?|vat|handelsregister|companies house|imo|lei|eori|uen|kvk|registration mark))";
constexpr TextView REGISTER_NUMBER =
    UR"([0-9A-Z]++(?:(?: (?=[0-9])|[/.-](?=[0-9A-Z]))[0-9A-Z]++){0,6}+(?![0-9A-Za-z]))";

// Standards and currencies look like codes too.
constexpr TextView BARE_CODE_START = UR"((?<![0-9A-Za-z_/-])(?!GB|ISO|IEC|JGJ|RMB|USD|CNY|EUR|HKD))";

// 国办发〔2020〕12号 is public, like the title of a law.
bool is_no_state_notice(TextView value) {
  return !starts_with_any(value, {U"国", U"财", U"法释", U"建", U"发改", U"银", U"证监"});
}

const PatternRule CODE_RULES[] = {
    {Entity::Nrp, LABELLED, labelled(CODE_LABELS, ENGLISH_CODE_LABEL, LABELLED_CODE), has_digits<3>},
    // No. YS240711-06
    {Entity::Nrp, CHECKED, Regex{concat(UR"((?<![A-Za-z])N[Oo][.:] ?:? ?(?<value>)", LATIN_CODE, U")")},
     has_digits<6>},
    // QH-CG-2024-0317, HT20240305
    {Entity::Nrp, CHECKED,
     Regex{concat(BARE_CODE_START, UR"((?=[A-Z0-9-]{0,40}?[0-9]{4})[A-Z]{2,8})",
                  UR"((?:[0-9]*+(?:-[0-9A-Z]{1,14}+){2,8}|-?[0-9]{7,20}+(?:[.-][0-9A-Z]{1,6}+)?))",
                  TOKEN_END)}},
    // A0049215, 3502161K87
    {Entity::Nrp, SHAPED, Regex{concat(BARE_CODE_START, U"(?=[0-9]{0,31}[A-Z])[0-9A-Z]{8,32}", TOKEN_END)},
     has_digits<7>},
    // LD2024-1106号合同, 2403-330206-07-02-418735
    {Entity::Nrp, CHECKED,
     Regex{
         concat(BARE_CODE_START,
                UR"((?:[A-Z](?:-\p{sc=Han}-|[0-9A-Z/-]){4,40}+(?= ?号)|[0-9]{2,8}+(?:-[0-9]{2,8}+){4,8}))")},
     has_digits<3>},
    // (2023)京0105民初1234号, 苏(2020)苏州市不动产权第0012345号
    {Entity::Nrp, CHECKED,
     Regex{concat(U"(?:", BRACKETED_YEAR, U" ?", PROVINCE, U"|", PROVINCE, U"(?: ?", BRACKETED_YEAR,
                  U"|房[地产]{0,2}权证))", UR"([\p{sc=Han}0-9 ]{1,24}?[0-9] ?号)")}},
    // 泉农商借字第0562号
    {Entity::Nrp, CHECKED,
     Regex{concat(ISSUER, U"字(?:", BRACKETED_YEAR, U"|[0-9]{4}(?=第))?第? ?[0-9A-Z-]{3,24} ?号")}},
    // 叶发改〔2023〕118号
    {Entity::Nrp, CHECKED, Regex{concat(ISSUER, U" ?", BRACKETED_YEAR, U" ?第?[0-9]{1,6} ?号")},
     is_no_state_notice},
    // 第48273615号商标
    {Entity::Nrp, CHECKED, Regex{U"第 ?(?<value>[0-9]{6,20}) ?号"}},
    {Entity::Nrp, LABELLED, labelled(REGISTER_LABELS, ENGLISH_REGISTER_LABEL, REGISTER_NUMBER),
     has_digits<2>},
    // EP 3 412 667 B1, US 10,123,456 B2: a patent of another office has its kind code last.
    {Entity::Nrp, CHECKED,
     Regex{concat(TOKEN_START,
                  UR"((?:EP|US|WO|JP|DE|GB|KR|FR) ?[0-9]{1,4}(?:[ ,/]?[0-9]{3}){1,3} ?[ABCUY][0-9]?)",
                  TOKEN_END)}},
    // ZL 2021 1 0736482.5
    {Entity::Nrp, CHECKED,
     Regex{concat(TOKEN_START, UR"((?:ZL|CN) ?[0-9](?: ?[0-9]){7,11}(?:\.[0-9X]|[ABUS])?)")}},
    // 沪A·12345
    {Entity::Nrp, CHECKED,
     Regex{concat(PROVINCE, UR"([A-Z][ ·.-]?(?=[A-Z]{0,3}[0-9])[0-9A-Z]{5,6})", TOKEN_END)}},
};

// 序列号分别为 PCE-KB0712 及 PCE-KB0719: the codes listed after a labelled one share its label.
const Regex RE_LISTED_CODE{concat(UR"( ?(?:及|和|与|、|,|/) ?(?<value>)", LATIN_CODE, U")", TOKEN_END)};

void add_listed_codes(TextView text, Spans& spans) {
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (spans[i].score != LABELLED) continue;
    const Match next = RE_LISTED_CODE.match(text, spans[i].end);
    if (next && has_digits<3>(next.text(U"value")))
      spans.push_back({next.range(U"value"), Entity::Nrp, LABELLED});
  }
}

}  // namespace

Spans recognize_codes(TextView text) {
  Spans spans = apply_rules(text, CODE_RULES);
  add_listed_codes(text, spans);
  // The rules let nothing but a code stand in these.
  for (const Range code : rules::contract_code_value_ranges(text)) {
    spans.push_back({code, Entity::Nrp, LABELLED});
  }
  return spans;
}

}  // namespace velmora::recognizers
