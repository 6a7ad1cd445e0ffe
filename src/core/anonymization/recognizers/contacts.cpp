// Telephone numbers, e-mail and web addresses, and social accounts.
#include "core/anonymization/labels/field_values.h"
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/recognizers.h"

namespace velmora::recognizers {
namespace {

// A match may start neither inside a longer number nor in the decimals after a point.
constexpr TextView NUMBER_START = UR"((?<![0-9])(?<![0-9]\.))";
// Digits that run on, have decimals or are followed by 万, 亿 or 元 are a quantity or a sum, not a
// telephone number. A full stop that closes the sentence does no harm, since only a point with a
// digit behind it is refused.
constexpr TextView NUMBER_END = UR"((?![0-9]|\.[0-9]| ?(?:[万亿]|[美欧港日]?元)))";
// Bare 86 counts as the country code only before a blank or a hyphen, as it could otherwise be the
// first digits of any number.
constexpr TextView CHINA_PREFIX = UR"((?:(?:\(\+?0{0,2}86\)|(?:\+|00)86|86(?=[ -])) ?-? ?)?)";
// Either one to six digits behind a marker, as in 转801, or further endings behind slashes, as in
// /1235. It may also match nothing.
constexpr TextView EXTENSION = UR"((?: ?(?:-|转|分机:?|(?i:ext)\.?) ?[0-9]{1,6}|(?:/[0-9]{2,8})+)?)";
constexpr TextView LABELLED_NUMBER = UR"((?:\+ ?|\(\+?)?[0-9](?:[ ()*.-]{0,3}[0-9]|[OoIl](?=[0-9])){4,19})";

// The Latin labels must not follow a letter, or the end of hotel would read as tel.
const Text PHONE_LABEL = concat(
    U"(?:",
    any_of(U"电话 电话号码 电话号 手机 手机号 手机号码 座机 传真 传真号 传真号码 热线 联系方式 固话 致电 "
           U"总机 拨打",
           true),
    UR"(|(?<![A-Za-z])(?i:tel|telephone|phone|mobile|mob|cell|fax|facsimile|hotline)(?i: no| number)?\.?))");

// Forms often stretch a label with blanks, hence the gap allowed inside 邮箱.
constexpr TextView EMAIL_LABEL = UR"((?:邮 *箱|邮件|电邮|(?i:e-?mail))(?:地址)?)";

constexpr TextView URL_REST = UR"((?:[A-Za-z0-9._~:/?#@!$&*+=%-]*[A-Za-z0-9/_=#-])?)";

// LABELLED_NUMBER lets dots and hyphens through, so 2024-07-01 after a label such as 联系方式 would
// pass for a number. Only dates with separators are caught here; 20240701 is still taken as a
// number.
bool is_no_date(TextView value) {
  static const Regex RE_DATE{UR"((?:19|20)[0-9]{2}[.-][01]?[0-9][.-][0-3]?[0-9])"};
  return !RE_DATE.matches(value);
}

// Needed where a label alone vouches for the value: that pattern asks for no @, so N/A would fit
// it.
bool is_not_filler(TextView value) {
  return !labels::is_filler(value);
}

// Patterns that stand alone are strict about shape, while labelled ones accept nearly anything and
// leave the label outside the `value` group. In (0755)26551234转801 the bracketed area code comes
// first, then 2655 and 1234, and EXTENSION takes 转801. An account name needs a digit, underscore
// or hyphen, or else a colon, 号, 为 or 是 right before it, so that the plain word in QQ music is not
// taken for one.
const PatternRule CONTACT_RULES[] = {
    // 138 0013 8000, +86-13800138000, 138****8000
    {Entity::PhoneNumber, SHAPED,
     Regex{concat(NUMBER_START, CHINA_PREFIX, UR"(1[3-9][0-9](?:(?:[ .-]{0,2}[0-9]){8}|\*{4}[0-9]{4}))",
                  NUMBER_END)}},
    // 010-6255 1234, (0755)26551234转801, +86 21 6255 1234
    {Entity::PhoneNumber, CHECKED,
     Regex{concat(NUMBER_START, UR"((?:)", CHINA_PREFIX,
                  UR"((?:\(0[1-9][0-9]{1,2}\)|0[1-9][0-9]{1,2})|86[ -][1-9][0-9]{1,2}))",
                  UR"( ?-{0,2} ?[2-9][0-9]{2,3}[ -]?[0-9]{4})", EXTENSION, NUMBER_END)}},
    // The second of 0851-28930416、28930417
    {Entity::PhoneNumber, SHAPED,
     Regex{concat(UR"((?<![0-9])0[0-9]{2,3}[ )-]{1,2}[0-9]{7,8} ?[、,;或] ?(?<value>[2-9][0-9]{6,7}))",
                  NUMBER_END)}},
    // (02) 2712-3456 and 02-2712-3456 of Taiwan, whose area codes may have one digit after the 0
    {Entity::PhoneNumber, CHECKED,
     Regex{concat(NUMBER_START, UR"((?:\(0[2-9]\) ?|0[2-9]-)[2-9][0-9]{2,3}[ -]?[0-9]{4})", EXTENSION,
                  NUMBER_END)}},
    // 0912-345-678, a mobile of Taiwan
    {Entity::PhoneNumber, SHAPED,
     Regex{concat(NUMBER_START, UR"(09[0-9]{2}[ -]?[0-9]{3}[ -]?[0-9]{3})", NUMBER_END)}},
    // 400-810-1234
    {Entity::PhoneNumber, SHAPED, Regex{concat(NUMBER_START, UR"([48]00(?:[ -]?[0-9]){7})", NUMBER_END)}},
    // +1 (415) 555-0132, 00852-2555 1234, (415) 555-0132
    {Entity::PhoneNumber, SHAPED,
     Regex{
         concat(NUMBER_START,
                UR"((?:(?:\(?\+|00)[1-9](?:[ ().-]{0,2}[0-9]){8,14}|\((?:85[23]|886)\) ?[0-9]{4} ?[0-9]{4}|)"
                UR"((?:\([2-9][0-9]{2}\) ?|[2-9][0-9]{2}-)[0-9]{3}-[0-9]{4}))",
                NUMBER_END)}},
    // 电话：6255123, whatever its shape, and a second number after it
    {Entity::PhoneNumber, LABELLED,
     Regex{concat(PHONE_LABEL, LABEL_GAP, U"(?<value>", LABELLED_NUMBER, EXTENSION, U")")}, is_no_date},
    {Entity::PhoneNumber, LABELLED,
     Regex{concat(PHONE_LABEL, LABEL_GAP, U"(?>", LABELLED_NUMBER, UR"() ?[、,/;或] ?(?<value>)",
                  LABELLED_NUMBER, U")", NUMBER_END)},
     is_no_date},

    {Entity::PhoneNumber, LABELLED, Regex{concat(U"分机号?", LABEL_GAP, U"(?<value>[0-9]{3,6})(?![0-9])")}},

    // li.na@example.com.cn, also with a blank beside the @
    {Entity::EmailAddress, CHECKED,
     Regex{
         UR"((?<![A-Za-z0-9._%+-])[A-Za-z0-9._%+-]{1,64}+ ?@ ?(?:[A-Za-z0-9-]{1,63}+\.){1,6}[A-Za-z]{2,24})"}},
    // 邮箱：lina#example, mistyped or disguised
    {Entity::EmailAddress, LABELLED,
     Regex{
         concat(EMAIL_LABEL, LABEL_GAP,
                UR"((?<value>[A-Za-z0-9_.%+-]{1,64}?(?:[@#]|[(\[]at[)\]])[A-Za-z0-9.-]{0,80}[A-Za-z0-9]))")}},
    // E-mail：【wanglei】: whatever its shape once a colon or 为 makes it the field's value, but not the next
    // label, nor N/A
    {Entity::EmailAddress, LABELLED,
     Regex{concat(EMAIL_LABEL, UR"( {0,8}+(?:[:=】]|为|是))", LABEL_GAP,
                  UR"((?<value>[A-Za-z0-9](?:[A-Za-z0-9_.%+@#/-]{0,78}[A-Za-z0-9])?)(?![A-Za-z0-9]| ?:))")},
     is_not_filler},

    // https://example.com/a?b=1, www.example.cn, example.com.cn
    {Entity::Url, SHAPED,
     Regex{concat(UR"((?<![A-Za-z0-9@.])(?i:(?:https?|ftp)://|www\.)[A-Za-z0-9])", URL_REST)}},
    {Entity::Url, LIKELY,
     Regex{concat(
         UR"((?<![A-Za-z0-9@._-])(?:[a-z0-9-]{1,63}+\.){1,5}(?:com|cn|net|org|io|gov|edu|hk|biz|info))",
         UR"((?![A-Za-z0-9@])(?:/)", URL_REST, U")?")}},

    // 微信号：lina_88, QQ 10001234, LINE ID：kuanyu_lai
    {Entity::SocialAccount, LABELLED,
     Regex{concat(
         UR"((?:微信|钉钉|飞书|旺旺|抖音|微博|支付宝|(?<![A-Za-z])(?i:wechat|weixin|wx|vx|skype|whatsapp|)"
         UR"(telegram|qq)|(?<![A-Za-z])LINE(?= ?(?i:id)\b)))",
         UR"((?:公众号|账号|帐号|账户|号码|号| ?(?i:id)|群号?)?)", LABEL_GAP,
         UR"((?<value>(?=[A-Za-z]*[0-9_-]|(?<=[:号为是]|: ))[A-Za-z0-9][A-Za-z0-9_-]{4,29}+)(?![@.][A-Za-z0-9]))")}},
    // 管理员用户名：nexhub_admin, Username: jli2024
    {Entity::SocialAccount, LABELLED,
     labelled(U"用户名 登录名 登录账号 账户名", U"user ?name|login",
              UR"((?=[A-Za-z]*[0-9_.-]|(?<=[:为是]|: ))[A-Za-z0-9][A-Za-z0-9_.-]{2,29}+(?![@A-Za-z0-9]))")},
};

}  // namespace

Spans recognize_contacts(TextView text) {
  // No second pass is needed for a number listed after another: the table has rules that match the
  // first number again and keep only the second as `value`.
  return apply_rules(text, CONTACT_RULES);
}

}  // namespace velmora::recognizers
