/*
 * Each field has a pattern that matches its label, a colon and a raw value. find_field_values
 * walks the text with that pattern, own_part cuts the raw value back, and is_value decides whether
 * the rest counts. A value parted from its label by a line feed or a tab must also pass
 * can_stand_apart. is_distinctive and is_filler judge a bare value and need no earlier call.
 */
#include "core/anonymization/labels/field_values.h"

#include "core/anonymization/placeholders.h"

namespace velmora::labels {
namespace {

// \s takes in line feeds and tabs, which lets a value come from the next line or cell. The
// possessive quantifier keeps the blanks it took, so a short value cannot reach its minimum length
// by starting with some of them.
constexpr TextView COLON = UR"(\s*+[:：]\s*+)";
constexpr TextView PHONE_VALUE = UR"(([0-9A-Za-z+()（）\-－/ ]{3,40}))";

// In each, group 1 is the value.
const Regex RE_LABELED_POSTAL_ADDRESS{concat(
    UR"((?<![^\n\t])[^\S\n\t]*+(?:法定地址|注册地址|通讯地址|交货地址|交付地址|单位地址|办公地址|住所|所在地|地址))",
    COLON, UR"(([^\n\r\t]+))")};
const Regex RE_POSTAL_LABEL_VALUE{
    concat(U"(?:邮编|邮政编码)", COLON, UR"(([0-9](?:[^\S\n\r\t]*+[0-9]){5}|/))")};
const Regex RE_FAX_LABEL_VALUE{concat(U"传真", COLON, PHONE_VALUE)};
const Regex RE_HOTLINE_LABEL_VALUE{concat(U"(?:服务热线|客服热线|咨询热线|热线电话)", COLON, PHONE_VALUE)};
const Regex RE_BANK_LABEL_VALUE{concat(U"(?:开户行|开户银行)", COLON, UR"(([^\n\r\t，。；;]{2,40}))")};

// 建国路1号  电话：
const Regex FIELD_STOP_LABEL{
    UR"((?<!\S)(?:邮编|邮政编码|传真|电话|手机|邮箱|电子邮箱|联系人|法定代表人|法人代表|法人|代表人|负责人|经办人|)"
    UR"(开户行|开户银行|账号|银行账号|纳税人识别号|税号|统一社会信用代码|社会信用代码|信用代码|组织机构代码))"
    UR"(\s*+[:：])"};
const Regex RE_ADDRESS_WORD{
    U"省|市|自治区|自治州|区|县|镇|乡|街|路|大道|村|巷|弄|号|座|栋|楼|层|室|铺|园|中心"};
// At least two characters must precede the ending: 招商银行 passes as 招商 and 银行, while 银行 alone fails.
const Regex RE_BANK_NAME{U"[^:：]{2,}(?:[银支分]行|信用社|营业部|分理处)"};

// Over a value's letters and digits alone.
const Regex RE_FILLER{
    U"(?i)暂?[无空略]|不详|不适用|同[上前]|待(?:定|补充?|填写?|确[认定]|通知|提供)|.{0,4}另行(?:通知|提供|指定|约定)|"
    U"以.{0,12}为准|详?见(?:附件|发票|合同).{0,6}|x+|na|nil|none|null|tb[acd]|pending|unknown|notapplicable"};

constexpr Offset MIN_ADDRESS_LENGTH = 4;
constexpr Offset MIN_NUMBER_DIGITS = 5;

// A new enumerator without a case of its own would fall through to the bank pattern.
const Regex& pattern_of(Field field) {
  switch (field) {
    // clang-format off
    case Field::PostalAddress: return RE_LABELED_POSTAL_ADDRESS;
    case Field::PostalCode: return RE_POSTAL_LABEL_VALUE;
    case Field::Fax: return RE_FAX_LABEL_VALUE;
    case Field::Hotline: return RE_HOTLINE_LABEL_VALUE;
    case Field::Bank: break;
      // clang-format on
  }
  return RE_BANK_LABEL_VALUE;
}

// 建国路1号 passes with five characters and the word 路; 待定 is too short and holds no such word.
bool looks_like_labeled_postal_address(TextView value) {
  const Text key = normalized_value_key(value);
  return length(key) >= MIN_ADDRESS_LENGTH && RE_ADDRESS_WORD.found_in(key);
}

// The value without the fields that follow it on its line.
TextView own_part(TextView value, Field field) {
  if (const Match stop = FIELD_STOP_LABEL.search(value)) value = slice(value, 0, stop.start());
  // A colon that is still there belongs to a later field: 招商银行北京分行 联系电话：010 is cut back to
  // 招商银行北京分行.
  if (field == Field::Bank && contains_any_char(value, U":：")) value = RE_BANK_NAME.match(value).text();
  return trim_right(value);
}

// After a field left blank comes the next line or cell, which must show by itself that it is the value.
bool can_stand_apart(TextView value, Field field) {
  if (field == Field::PostalAddress) return !contains_any_char(value, U":：。；");
  return field == Field::Bank ? RE_BANK_NAME.matches(value) : is_distinctive(value, field);
}

bool is_value(TextView text, Range range, Field field, bool apart_from_label) {
  const TextView value = slice(text, range);
  if (value.empty() || RE_ANY_NUMBERED_PLACEHOLDER.found_in(value)) return false;
  if (apart_from_label && !can_stand_apart(value, field)) return false;
  if (field == Field::PostalAddress) return looks_like_labeled_postal_address(value);
  // 开户行：______ is a field left blank, and so is 传真：  Email：.
  if (field == Field::Bank) return std::ranges::any_of(value, is_alnum);
  // PHONE_VALUE accepts letters, so it can swallow the next label, whose colon then stands right
  // behind the value. Five digits in the value outweigh that sign.
  return !is_one_of(char_at(text, range.end), U":：") || is_distinctive(value, field);
}

}  // namespace

// In 住所：, line feed, 地址：建国路1号, the first match takes the whole second line as its value and is
// refused for the colon in it. The search resumes right after 住所： and finds 地址 as a label. Either
// way `from` moves past the label, so the loop ends.
Ranges find_field_values(TextView text, Field field) {
  const Regex& pattern = pattern_of(field);
  Ranges values;
  Offset from = 0;
  while (const Match match = pattern.search(text, from)) {
    const Offset start = match.start(1);
    const Range value{start, start + length(own_part(match.text(1), field))};
    const bool apart = contains_any_char(slice(text, match.start(), start), U"\n\r\t");
    const bool taken = is_value(text, value, field, apart);
    if (taken) values.push_back(value);
    // What was no value may be the next label, with the blanks that indent it.
    from = taken ? value.end : match.start() + length(trim_right(slice(text, match.start(), start)));
  }
  return values;
}

bool is_distinctive(TextView value, Field field) {
  if (field == Field::PostalAddress) return looks_like_labeled_postal_address(value);
  // The bank name need only open the value here, whereas can_stand_apart wants nothing after it.
  if (field == Field::Bank) return RE_BANK_NAME.matches_start(value);
  return std::ranges::count_if(value, is_ascii_digit) >= MIN_NUMBER_DIGITS;
}

// N/A becomes NA and matches. A value of punctuation alone leaves an empty word, which no
// alternative matches, so it is no filler.
bool is_filler(TextView value) {
  Text word = to_half_width(value);
  std::erase_if(word, [](char32_t c) { return !is_alnum(c); });
  return RE_FILLER.matches(word);
}

}  // namespace velmora::labels
