// Identity documents, registration codes, accounts and cards. A right check digit admits
// a bare number; after its label a mistyped number is masked all the same.
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/recognizers.h"

namespace velmora::recognizers {
namespace {

Text ungrouped(TextView value) {
  return to_upper(remove_chars(value, U" -"));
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

// A123456(7), or CA123456(7): a blank stands for the missing first letter, and the letters count from 10.
bool has_hong_kong_id_check_digit(TextView value) {
  Text id = remove_chars(ungrouped(value), U"()");
  if (length(id) == 8) id.insert(0, 1, U' ');
  int sum = 0;
  for (Offset i = 0; i < 8; ++i) {
    const int worth = id[i] == U' '           ? 36
                      : is_ascii_digit(id[i]) ? digit_value(id[i])
                                              : static_cast<int>(id[i] - U'A') + 10;
    sum += worth * static_cast<int>(9 - i);
  }
  const int check = (11 - sum % 11) % 11;
  return id.back() == (check == 10 ? U'A' : U'0' + check);
}

// A123456789: the letter counts as two digits, from A = 10 in the order below.
bool has_taiwan_id_check_digit(TextView value) {
  constexpr TextView letters = U"ABCDEFGHJKLMNPQRSTUVXYWZIO";
  const Text id = ungrouped(value);
  const int area = static_cast<int>(letters.find(id[0])) + 10;
  int sum = area / 10 + area % 10 * 9 + digit_value(id[9]);
  for (Offset i = 1; i < 9; ++i) sum += digit_value(id[i]) * static_cast<int>(9 - i);
  return sum % 10 == 0;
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

constexpr TextView NO_AMOUNT_BEFORE = UR"((?<![0-9A-Za-z¥$])(?<![0-9]\.))";
constexpr TextView NO_AMOUNT_AFTER = UR"((?![0-9A-Za-z]|\.[0-9]| ?(?:[万亿股]|[美欧港日]?元)))";
constexpr TextView RESIDENT_ID =
    UR"([1-9][0-9]{5}[ -]?(?:19|20)[0-9]{2}[ -]?[01][0-9][0-3][0-9][ -]?[0-9]{3}[0-9Xx])";
constexpr TextView GROUPED_CODE =
    UR"([0-9A-Za-z*]++(?:[ -](?=[A-Za-z]*[0-9*]|[A-Z](?![A-Za-z]))[0-9A-Za-z*]++){0,9}(?:\([0-9A]\))?)";
constexpr TextView GROUPED_DIGITS = UR"([0-9](?:[ -]{0,2}[0-9*]){7,33})";
constexpr TextView CREDIT_CODE_LABELS =
    U"信用代码 纳税人识别 税号 税务登记 税务登记证 营业执照 注册号 组织机构代码 商业登记 商业登记证 统一编号";

const PatternRule IDENTIFIER_RULES[] = {
    // 11010519491231002X; with a birth date in it, a wrong check digit is a slip of the pen
    {Entity::ChinaIdCard, CHECKED + 0.01, Regex{concat(NO_AMOUNT_BEFORE, RESIDENT_ID, NO_AMOUNT_AFTER)},
     has_resident_id_check_digit},
    {Entity::ChinaIdCard, SHAPED,
     Regex{concat(UR"((?<![0-9])(?:)", RESIDENT_ID, UR"(|[1-9][0-9]{2,5}\*{6,12}[0-9]{1,3}[0-9Xx]))",
                  NO_AMOUNT_AFTER)}},
    {Entity::ChinaIdCard, LABELLED,
     labelled(
         U"身份证 身份证件 公民身份 身份号码 证件号 证件号码 证件编号 身分证 身分证字号 身份证字号 身分证统一编号 统一证号",
         U"id|id card|identity card|hkid|ssn|social security", GROUPED_CODE),
     has_digits<6>},
    // A123456(7) of Hong Kong: in its brackets the shape is enough, bare the check digit must be right
    {Entity::ChinaIdCard, CHECKED + 0.01, Regex{concat(TOKEN_START, UR"([A-Z]{1,2}[0-9]{6} ?\([0-9A]\))")}},
    {Entity::ChinaIdCard, CHECKED + 0.01,
     Regex{concat(TOKEN_START, UR"([A-Z]{1,2}[0-9]{6}[0-9A])", TOKEN_END)}, has_hong_kong_id_check_digit},
    // A123456789 of Taiwan, and a resident's certificate with 8 or 9 in place of the sex
    {Entity::ChinaIdCard, CHECKED + 0.01, Regex{concat(TOKEN_START, UR"([A-Z][1289][0-9]{8})", TOKEN_END)},
     has_taiwan_id_check_digit},

    // 护照号：C4J7R92KT, and a Chinese one bare
    {Entity::PassportNumber, LABELLED,
     labelled(U"护照 通行证 台胞证 回乡证 居留证 军官证", U"passport",
              concat(U"(?=[0-9A-Za-z -]{6})", GROUPED_CODE)),
     has_digits<2>},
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
     labelled(CREDIT_CODE_LABELS, U"tax|taxpayer|uscc|credit code", UR"([0-9A-Z]{15,20}(?![0-9A-Za-z]))")},
    // Grouped, in lower case or too short, it is a code like any other.
    {Entity::Nrp, CHECKED,
     labelled(CREDIT_CODE_LABELS, U"tax|taxpayer|uscc|credit code|registration|company|vat", GROUPED_CODE),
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
     labelled(U"账号 帐号 账户 帐户 户号 行号 尾号 专户 户口", U"account|acct|a/c|iban",
              UR"((?:[A-Z]{2,3} ?)?[0-9](?:[ -]{0,2}[0-9A-Z*]){3,35})"),
     has_digits<4>},
    {Entity::UsBankNumber, LABELLED, labelled(U"路由号", U"routing|aba|sort", UR"([0-9][0-9 -]{4,12}[0-9])")},
    {Entity::Nrp, LABELLED,
     labelled(U"银行国际代码 国际代码", U"swift|swift代码|bic|swift/bic",
              UR"([A-Z]{6}[A-Z0-9]{2,5}(?![A-Za-z]))")},
    // Account numbers have no check digit, but nothing harmless is this long.
    {Entity::BankAccount, LIKELY,
     Regex{concat(NO_AMOUNT_BEFORE,
                  UR"((?:[0-9]{10,32}|[0-9]{3,6}(?:([ -])[0-9]{4,6}){2,6}(?:\1[0-9]{1,3})?))",
                  NO_AMOUNT_AFTER)}},
};

}  // namespace

Spans recognize_identifiers(TextView text) {
  return apply_rules(text, IDENTIFIER_RULES);
}

}  // namespace velmora::recognizers
