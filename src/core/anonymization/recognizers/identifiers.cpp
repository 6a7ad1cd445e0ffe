// Identity documents, registration codes, accounts and cards, and contract and licence codes. A right check
// digit admits a bare number; after its label a mistyped number is masked all the same.
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/recognizers.h"
#include "core/anonymization/rules/temporal/contract_codes.h"

namespace velmora::recognizers {
namespace {

Text ungrouped(TextView value) {
  return to_upper(remove_chars(value, U" -"));
}

Offset digit_count(TextView value) {
  return std::ranges::count_if(value, is_ascii_digit);
}

// GB 11643.
bool has_resident_id_check_digit(TextView value) {
  const Text id = ungrouped(value);
  int sum = 0;
  for (const char32_t c : slice(id, 0, 17)) sum = (sum + digit_value(c)) * 2 % 11;
  return id.back() == U"10X98765432"[sum];
}

// GB 32100.
bool has_social_credit_check_digit(TextView value) {
  constexpr TextView alphabet = U"0123456789ABCDEFGHJKLMNPQRTUWXY";
  const Text code = ungrouped(value);
  std::size_t sum = 0;
  std::size_t weight = 1;
  for (const char32_t c : slice(code, 0, 17)) {
    if (!is_one_of(c, alphabet)) return false;
    sum += alphabet.find(c) * weight;
    weight = weight * 3 % 31;
  }
  return code.back() == alphabet[(31 - sum % 31) % 31];
}

bool has_luhn_check_digit(TextView value) {
  const Text digits = ungrouped(value);
  int sum = 0;
  for (Offset i = 0; i < length(digits); ++i) {
    const int digit = digit_value(digits[length(digits) - 1 - i]);
    sum += i % 2 == 0 ? digit : digit * 2 % 10 + digit / 5;
  }
  return sum % 10 == 0;
}

template <Offset Count>
bool has_digits(TextView value) {
  return digit_count(value) >= Count;
}

// 国办发〔2020〕12号 is public, like the title of a law.
bool is_no_state_notice(TextView value) {
  return !starts_with_any(value, {U"国", U"财", U"法释", U"建", U"发改", U"银", U"证监"});
}

// The value after one of `labels`, or after `english_label` in any case.
Regex labelled(TextView labels, TextView english_label, TextView value) {
  return Regex{concat(U"(?:", any_of(labels, true), UR"((?:号 ?码|编 ?号|号)?|(?<![A-Za-z])(?i:(?:)",
                      english_label, UR"()(?: ?(?:no|number|code|id))?\.?)))", LABEL_GAP, U"(?<value>", value,
                      U")")};
}

constexpr TextView NO_AMOUNT_BEFORE = UR"((?<![0-9A-Za-z¥$])(?<![0-9][.,]))";
constexpr TextView NO_AMOUNT_AFTER = UR"((?![0-9A-Za-z]|\.[0-9]| ?(?:[万亿股]|[美欧港日]?元)))";
constexpr TextView RESIDENT_ID =
    UR"([1-9][0-9]{5}[ -]?(?:19|20)[0-9]{2}[ -]?[01][0-9][0-3][0-9][ -]?[0-9]{3}[0-9Xx])";
constexpr TextView GROUPED_CODE =
    UR"([0-9A-Za-z*]++(?:[ -](?=[A-Za-z]*[0-9*]|[A-Z](?![A-Za-z]))[0-9A-Za-z*]++){0,9}(?:\([0-9A]\))?)";
constexpr TextView GROUPED_DIGITS = UR"([0-9](?:[ -]{0,2}[0-9*]){7,33})";
// HT-2024/03(A), 京房权证朝字第123456号, (2023)京0105民初1234号
constexpr TextView PLAIN_CODE =
    UR"([0-9A-Za-z](?:-\p{sc=Han}{1,3}(?=[0-9-])|[0-9A-Za-z_/-]|\.(?=[0-9A-Za-z])|[(\[【〔][0-9A-Za-z]{1,8}[)\]】〕]){2,48})";
constexpr TextView WORDED_CODE =
    UR"((?![号码]|分别|\(\()[\p{sc=Han}A-Za-z(\[【〔][\p{sc=Han}0-9A-Za-z()\[\]【】〔〕 -]{2,36}?[0-9] ?号|(?![号码为是]|分别)(?:\(\p{sc=Han}\))?[A-Z]{0,3}\p{sc=Han}{1,6}(?:-|[\[〔][0-9]{4}[\]〕])?[0-9A-Z][0-9A-Za-z_/-]{4,40})";
constexpr TextView PROVINCE_LETTER = U"[京津冀晋蒙辽吉黑沪苏浙皖闽赣鲁豫鄂湘粤桂琼渝川贵黔云滇藏陕甘青宁新]";

const PatternRule IDENTIFIER_RULES[] = {
    // 11010519491231002X; with a birth date in it, a wrong check digit is a slip of the pen
    {Entity::ChinaIdCard, CHECKED + 0.01, Regex{concat(NO_AMOUNT_BEFORE, RESIDENT_ID, NO_AMOUNT_AFTER)},
     has_resident_id_check_digit},
    {Entity::ChinaIdCard, SHAPED,
     Regex{concat(UR"((?<![0-9])(?:)", RESIDENT_ID, UR"(|[1-9][0-9]{2,5}\*{6,12}[0-9]{1,3}[0-9Xx]))",
                  NO_AMOUNT_AFTER)}},
    {Entity::ChinaIdCard, LABELLED,
     labelled(U"身份证 身份证件 公民身份 身份号码 证件号 证件号码 证件编号",
              U"id|id card|identity card|ssn|social security", GROUPED_CODE),
     has_digits<6>},

    // 护照号：E12345678, and the same bare
    {Entity::PassportNumber, LABELLED,
     labelled(U"护照 通行证 台胞证 回乡证", U"passport", UR"([A-Z]{1,2}[0-9]{7,8}(?![0-9A-Za-z]))")},
    {Entity::ChinaIdCard, SHAPED,
     labelled(U"护照 通行证 台胞证 回乡证 居留证 军官证", U"passport", GROUPED_CODE), has_digits<5>},
    {Entity::PassportNumber, LIKELY,
     Regex{UR"((?<![0-9A-Za-z-])(?:[EG][0-9]{8}|E[A-Z][0-9]{7})(?![0-9A-Za-z-]))"}},
    {Entity::UsDriverLicense, LABELLED + 0.01,
     labelled(U"驾驶证 驾照 驾驶执照", U"driv(?:er'?s?|er’s|ing) licen[cs]e", GROUPED_CODE), has_digits<5>},

    // 91110108MA01ABCD2X
    {Entity::ChinaUscc, CHECKED,
     Regex{concat(TOKEN_START, UR"([159Y][1239][0-9]{6}[0-9A-Z]{10})", TOKEN_END)},
     has_social_credit_check_digit},
    {Entity::ChinaUscc, SHAPED,
     Regex{concat(TOKEN_START, UR"([1359][1239][0-9]{6}(?=[0-9]{0,9}[A-Z])[0-9A-Z]{10})", TOKEN_END)}},
    {Entity::ChinaUscc, LABELLED + 0.01,
     labelled(U"信用代码 纳税人识别 税号 税务登记 税务登记证 营业执照 注册号",
              U"tax|taxpayer|uscc|credit code", UR"([0-9A-Z]{15,20}(?![0-9A-Za-z]))")},
    // Grouped, in lower case or too short, it is a code like any other.
    {Entity::Nrp, CHECKED,
     labelled(U"信用代码 纳税人识别 税号 税务登记 税务登记证 营业执照 注册号 组织机构代码",
              U"tax|taxpayer|uscc|credit code|registration|company|vat", GROUPED_CODE),
     has_digits<6>},

    // 6222 0202 0011 2233 445
    {Entity::CreditCard, CHECKED,
     Regex{concat(NO_AMOUNT_BEFORE, UR"([3-6][0-9]{3}(?:[ -]?[0-9]){11,15})", NO_AMOUNT_AFTER)},
     has_luhn_check_digit},
    {Entity::CreditCard, LABELLED + 0.01,
     labelled(U"卡号 信用卡 银行卡 借记卡 储蓄卡", U"card", GROUPED_DIGITS)},
    {Entity::CvvCode, LABELLED,
     labelled(U"安全码 校验码", U"cv[vcn]2?|security code", UR"([0-9]{3,4}(?![0-9]))")},
    {Entity::BankAccount, LABELLED,
     labelled(U"账号 帐号 账户 帐户 户号 行号 尾号 专户", U"account|acct|a/c|iban",
              UR"((?:[A-Z]{2,3} ?)?[0-9](?:[ -]{0,2}[0-9A-Z*]){3,35})"),
     has_digits<4>},
    {Entity::UsBankNumber, LABELLED, labelled(U"路由号", U"routing|aba|sort", UR"([0-9][0-9 -]{4,12}[0-9])")},
    {Entity::Nrp, LABELLED,
     labelled(U"银行国际代码 国际代码", U"swift|swift代码|bic|swift/bic",
              UR"([A-Z]{6}[A-Z0-9]{2,5}(?![A-Za-z]))")},
    // Account numbers have no check digit, but nothing harmless is this long.
    {Entity::BankAccount, LIKELY,
     Regex{concat(NO_AMOUNT_BEFORE,
                  UR"((?:[0-9]{12,32}|[0-9]{3,6}(?:([ -])[0-9]{4,6}){2,6}(?:\1[0-9]{1,3})?))",
                  NO_AMOUNT_AFTER)},
     has_digits<12>},

    // 合同编号：HT-2024-001, 许可证号：京B2-20201234
    {Entity::Nrp, LABELLED,
     labelled(
         U"代码 许可证 核准号 收据号 协议号 专利 社会保障卡 编号 编码 合同号 协议号 订单号 单号 证号 证书号 文号 案号 函号 备案号 登记号 专利号 申请号 批准号 批号 发票号 发票代码 保单号 工号 学号 车架号 发动机号 "
         U"识别代号 序列号 证券代码 股票代码 单元号 地块号 宗地号 票号 流水号 标段号 社保号",
         U"(?:contract|agreement|order|po|invoice|licen[cs]e|permit|certificate|patent|policy|serial|case|ref)\\.? ?(?:no|number)|ref",
         concat(PLAIN_CODE, UR"((?: ?号)?(?![0-9A-Za-z年月])|)", WORDED_CODE)),
     has_digits<3>},
    {Entity::Nrp, CHECKED,
     Regex{
         UR"((?<![0-9A-Za-z_/-])(?!(?:GB|ISO|IEC|JGJ|RMB|USD|CNY|EUR|HKD))(?=[A-Z0-9-]{0,40}?[0-9]{4})[A-Z]{2,8}(?:[0-9]*+(?:-[0-9A-Z]{1,14}+){2,8}|-?[0-9]{7,20}+(?:[.-][0-9A-Z]{1,6}+)?)(?![0-9A-Za-z]))"}},
    {Entity::Nrp, CHECKED,
     Regex{concat(UR"((?:\((?:19|20)[0-9]{2}\) ?)", PROVINCE_LETTER, U"|", PROVINCE_LETTER,
                  UR"( ?\((?:19|20)[0-9]{2}\)|)", PROVINCE_LETTER,
                  UR"(房[地产]{0,2}权证)[\p{sc=Han}0-9 ]{1,24}?[0-9] ?号)")}},
    // 泉农商借字第0562号, 叶发改〔2023〕118号, 第48273615号, No. YS240711-06
    {Entity::Nrp, CHECKED,
     Regex{
         UR"((?:(?:(?![的了为及和与号据于按依照见])\p{sc=Han}){1,8}字(?:[(\[〔【][0-9]{4}[)\]〕】])?第? ?[0-9A-Z-]{3,24} ?号|第 ?(?<value>[0-9]{6,20}) ?号))"}},
    {Entity::Nrp, CHECKED, Regex{concat(UR"((?<![A-Za-z])N[Oo][.:] ?:? ?(?<value>)", PLAIN_CODE, U")")},
     has_digits<6>},
    {Entity::Nrp, CHECKED,
     Regex{
         UR"((?:(?![的了为及和与号据于按依照见])\p{sc=Han}){1,6} ?[〔\[【(](?:19|20)[0-9]{2}[〕\]】)] ?第?[0-9]{1,6} ?号)"},
     is_no_state_notice},
    // LD2024-1106号合同, 2403-330206-07-02-418735
    {Entity::Nrp, CHECKED,
     Regex{concat(
         UR"((?<![0-9A-Za-z/-])(?:(?=[A-Z])(?!GB)[0-9A-Z/-]{5,40}+(?= ?号)|[0-9]{2,8}+(?:-[0-9]{2,8}+){4,8}))")},
     has_digits<3>},
    // ZL 2021 1 0736482.5
    {Entity::Nrp, CHECKED,
     Regex{concat(TOKEN_START, UR"((?:ZL|CN) ?[0-9](?: ?[0-9]){7,11}(?:\.[0-9X]|[ABUS])?)")}},
    // 沪A·12345
    {Entity::Nrp, CHECKED,
     Regex{concat(PROVINCE_LETTER, UR"([A-Z][ ·.-]?(?=[A-Z]{0,3}[0-9])[0-9A-Z]{5,6})", TOKEN_END)}},
};

}  // namespace

Spans recognize_identifiers(TextView text) {
  Spans spans = apply_rules(text, IDENTIFIER_RULES);
  // The rules let nothing but a code stand in these.
  for (const Range code : rules::contract_code_value_ranges(text))
    spans.push_back({code, Entity::Nrp, LABELLED});
  return spans;
}

}  // namespace velmora::recognizers
