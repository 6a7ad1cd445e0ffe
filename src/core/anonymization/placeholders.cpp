/*
 * Writes a tag and a number as a bracketed placeholder such as [NAME1] and reads such text back.
 * Both directions rest on one table in which a row's position is the tag's value. The pattern that
 * recognises placeholders is built from the same table, so a word changed there changes in what is
 * written and in what is found.
 */
#include "core/anonymization/placeholders.h"

#include <array>

namespace velmora {
namespace {

struct TagWords {
  TextView zh;
  TextView en;
};

// In the order of Tag.
constexpr auto TAG_WORDS = std::to_array<TagWords>({
    {U"姓名", U"NAME"},
    {U"机构", U"ORG"},
    {U"地址", U"ADDRESS"},
    {U"日期", U"DATE"},
    {U"金额", U"MONEY"},
    {U"比例", U"PERCENT"},
    {U"电话", U"PHONE"},
    {U"邮箱", U"EMAIL"},
    {U"网址", U"URL"},
    {U"银行卡号", U"CARD"},
    {U"银行账号", U"BANK_ACCOUNT"},
    {U"银行卡安全码", U"CARD_CVV"},
    {U"身份证号", U"ID_CARD"},
    {U"证件号", U"PASSPORT"},
    {U"驾驶证件号", U"DRIVER_LICENSE"},
    {U"登记编号", U"REGISTRATION"},
    {U"编号", U"LICENSE"},
    {U"社交账号", U"SOCIAL"},
    {U"产品", U"PRODUCT"},
});
// Checks the count alone: Product is 18, so there must be 19 rows. Two rows in the wrong order
// would still pass and swap their words.
static_assert(TAG_WORDS.size() == static_cast<std::size_t>(Tag::Product) + 1);

// The order of the words does not matter, though CARD begins CARD_CVV: the pattern wants a digit
// right after the word, so [CARD_CVV1] can only match the longer one.
Text any_tag_word() {
  std::vector<TextView> words;
  for (const auto& [zh, en] : TAG_WORDS) words.insert(words.end(), {zh, en});
  return join(words, U"|");
}

// Takes only a match of RE_ANY_NUMBERED_PLACEHOLDER: value() relies on group 1 being a word of the
// table and group 2 one to nine digits.
Placeholder placeholder_of(const Match& match) {
  return {tag_from_word(match.text(1)).value(), parse_integer(match.text(2)).value()};
}

}  // namespace

// Nine digits at most, so that counting on from a number found in a document cannot overflow.
const Regex RE_ANY_NUMBERED_PLACEHOLDER{concat(UR"(\[()", any_tag_word(), UR"()([0-9]{1,9})\])")};

Tag tag_of(Entity entity) {
  switch (entity) {
    // clang-format off
    case Entity::Person: return Tag::Name;
    case Entity::Organization: return Tag::Org;
    case Entity::Location:
    case Entity::Gpe: return Tag::Address;
    case Entity::Nrp: return Tag::License;
    case Entity::DateTime: return Tag::Date;
    case Entity::Money: return Tag::Money;
    case Entity::Percent: return Tag::Percent;
    case Entity::EmailAddress: return Tag::Email;
    case Entity::PhoneNumber: return Tag::Phone;
    case Entity::Url: return Tag::Url;
    case Entity::CreditCard: return Tag::Card;
    case Entity::CvvCode: return Tag::CardCvv;
    case Entity::BankAccount:
    case Entity::UsBankNumber: return Tag::BankAccount;
    case Entity::ChinaIdCard: return Tag::IdCard;
    case Entity::ChinaUscc: return Tag::Registration;
    case Entity::PassportNumber:
    case Entity::UsPassport: return Tag::Passport;
    case Entity::UsDriverLicense: return Tag::DriverLicense;
    case Entity::SocialAccount: return Tag::Social;
      // clang-format on
  }
  // An entity without a case above gets the same tag as Nrp.
  return Tag::License;
}

TextView tag_word(Tag tag, Language language) {
  const TagWords& words = TAG_WORDS[static_cast<std::size_t>(tag)];
  return language == Language::Zh ? words.zh : words.en;
}

std::optional<Tag> tag_from_word(TextView word) {
  const auto* found = std::ranges::find_if(
      TAG_WORDS, [&](const TagWords& words) { return word == words.zh || word == words.en; });
  if (found == TAG_WORDS.end()) return std::nullopt;
  // The row is the tag: ORG stands in row 1, which is Tag::Org.
  return static_cast<Tag>(found - TAG_WORDS.begin());
}

// `number` has to lie between 0 and 999999999 for the pattern to recognise the result.
Text format_numbered_placeholder(Tag tag, std::int64_t number, Language language) {
  return concat(U"[", tag_word(tag, language), integer_text(number), U"]");
}

std::optional<Placeholder> parse_numbered_placeholder(TextView text) {
  const Match match = RE_ANY_NUMBERED_PLACEHOLDER.full_match(text);
  if (!match) return std::nullopt;
  return placeholder_of(match);
}

// For Tag::Name, "[姓名2] [NAME5] [ORG9]" gives 5.
std::int64_t max_placeholder_index_for_tag(TextView text, Tag tag) {
  std::int64_t highest = 0;
  for (const Match& match : RE_ANY_NUMBERED_PLACEHOLDER.find_all(text)) {
    const Placeholder found = placeholder_of(match);
    if (found.tag == tag) highest = std::max(highest, found.number);
  }
  return highest;
}

Text normalized_value_key(TextView value) {
  return casefold(compact(value));
}

}  // namespace velmora
