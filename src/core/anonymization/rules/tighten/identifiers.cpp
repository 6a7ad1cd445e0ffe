// Codes, accounts and numbers, cut to their values.
#include "base/regex.h"
#include "core/anonymization/rules/temporal/contract_codes.h"
#include "core/anonymization/rules/tighten/rewrite.h"
#include "core/anonymization/rules/tighten/social_accounts.h"
#include "core/anonymization/rules/tighten/tighten.h"

namespace velmora::rules {
namespace {

const Regex RE_CVV{UR"(\d{3,4})"};
const Regex RE_PASSPORT{UR"([A-Z]{1,2}\d{7,8})"};
const Regex RE_USCC{UR"([0-9A-Z]{15,20})"};
// 9111 0108 MA01 ABCD 2X
const Regex RE_GROUPED_USCC{UR"([0-9](?:[ -]*+[0-9A-Z]){14,19})"};
// Shorter accounts, under sixteen digits, do not match, and their spans are then kept whole.
const Regex RE_ACCOUNT_DIGITS{UR"((?:\d[\s]*){16,30})"};
const Regex RE_CARD_DIGITS{UR"((?:\d[\s\-]*){13,19})"};
// AB-123456, HT-2024-001, XK20240001, fourteen digits, 工咨甲12345678
const Regex RE_NRP_SHAPES[] = {
    Regex{UR"([A-Za-z]{1,6}-\d{6,12})"}, Regex{UR"((?<![A-Za-z0-9])[A-Za-z0-9]++(?:-[A-Za-z0-9]+){2,8})"},
    Regex{UR"([A-Za-z][A-Za-z0-9_\-]{5,19})"}, Regex{UR"(\d{14,16})"}, Regex{UR"(工咨[甲乙丙丁]\d{8,20})"}};
const Regex RE_SOCIAL_VALUE_LOCATORS[] = {Regex{RE_SOCIAL_WECHAT_STR}, Regex{RE_SOCIAL_QQ_STR}};

const Regex RE_CARD_LABEL_BEFORE{UR"((?:卡号|信用卡|银行卡号)\s*(?:为|是|:|：)?\s*$)"};
const Regex RE_TAX_ID_LABEL_BEFORE_VALUE{
    UR"((?:税号|纳税人识别号|统一社会信用代码|社会信用代码)\s*[:：]?\s*$)"};

// Only opening brackets are cut from the front and only closing ones from the back, apart from
// blanks.
constexpr TextView PHONE_LEADING = U"（()【［[ \t\u3000\u00A0";
constexpr TextView PHONE_TRAILING = U"）)】］] \t\u3000\u00A0";

// The first match within the span, in either width.
std::optional<Span> locate(const Regex& value, TextView text, const Span& span) {
  // Offsets in the folded copy are used on the original span, so folding must not change the
  // number of characters.
  const Text frag = to_half_width(slice(text, span));
  const Match match = value.search(frag);
  if (!match) return std::nullopt;
  return narrowed(span, match.range());
}

// A cut in the middle of a code would leave the -001 of HT-20240305-001 readable.
std::optional<Span> locate_whole_code(const Regex& value, TextView text, const Span& span) {
  // In HT-20240305-001 the first NRP shape finds only HT-20240305. The end then moves over -001,
  // since each next character belongs to a code. Growth stops at the borders of the span.
  std::optional<Span> code = locate(value, text, span);
  if (!code) return std::nullopt;
  // The end grows only if the last matched character is also part of a code. A digit pattern may
  // end in a blank, and the word after that blank must not be pulled in.
  const auto in_code = [&](Offset position) {
    const char32_t c = to_half_width(char_at(text, position));
    return is_ascii_alnum(c) || is_one_of(c, U"-_/");
  };
  while (code->start > span.start && in_code(code->start - 1)) --code->start;
  while (code->end < span.end && in_code(code->end - 1) && in_code(code->end)) ++code->end;
  return code;
}

Spans kept_if_found(const std::optional<Span>& value) {
  return value ? Spans{*value} : Spans{};
}

Span tighten_cvv(TextView text, const Span& span) {
  return locate(RE_CVV, text, span).value_or(span);
}

Span tighten_nrp(TextView text, const Span& span) {
  // The order matters: the first shape found anywhere in the span wins, even if a later one would
  // start further left or match more.
  for (const Regex& shape : RE_NRP_SHAPES) {
    if (const auto code = locate_whole_code(shape, text, span)) return *code;
  }
  return span;
}

Span tighten_social(TextView text, const Span& span) {
  for (const Regex& locator : RE_SOCIAL_VALUE_LOCATORS) {
    // Each locator must define a group named val, which marks the account without its label.
    // Unlike the other patterns, these run on the text as written, without folding its width.
    if (const Match match = locator.match(slice(text, span))) return narrowed(span, match.range(U"val"));
  }
  return span;
}

// A span without a passport number is dropped, as is a USCC span without a code. The CVV, NRP,
// social, card, account and phone steps keep the whole span instead.
Spans tighten_passport(TextView text, const Span& span) {
  return kept_if_found(locate(RE_PASSPORT, text, span));
}

Spans tighten_uscc(TextView text, const Span& span) {
  const auto code = locate(RE_USCC, text, span);
  // The grouped form is tried second. In 9111 0108 MA01 ABCD 2X no run reaches fifteen characters,
  // but the groups add up to eighteen, within its range of fifteen to twenty.
  return kept_if_found(code ? code : locate(RE_GROUPED_USCC, text, span));
}

Span tighten_card(TextView text, const Span& span) {
  return locate_whole_code(RE_CARD_DIGITS, text, span).value_or(span);
}

Span tighten_account(TextView text, const Span& span) {
  // A card label outranks the account reading. The span is relabelled but not cut, so only a later
  // run of the credit card pass will trim it.
  if (RE_CARD_LABEL_BEFORE.found_in(left_of(text, span, 12))) return span.with_entity(Entity::CreditCard);
  return locate_whole_code(RE_ACCOUNT_DIGITS, text, span).value_or(span);
}

// A bracket inside the number stays, and （010-1234） becomes 010-1234. A span of nothing but
// brackets and blanks is returned as it was, never empty.
Span tighten_phone(TextView text, const Span& span) {
  Span number = span;
  while (!number.empty() && is_one_of(char_at(text, number.start), PHONE_LEADING)) ++number.start;
  while (!number.empty() && is_one_of(char_at(text, number.end - 1), PHONE_TRAILING)) --number.end;
  return number.empty() ? span : number;
}

}  // namespace

Spans tighten_cvv_entity_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::CvvCode}, tighten_cvv);
}

Spans tighten_nrp_entity_spans(TextView text, const Spans& spans) {
  // Labelled contract codes are located once for the whole text. The first one that a span covers
  // completely replaces it, ahead of any guess by shape. A span that covers only part of a code
  // falls back to the shapes.
  const Ranges values = contract_code_value_ranges(text);
  return rewritten(text, spans, {Entity::Nrp}, [&](TextView, const Span& span) {
    const auto value = std::ranges::find_if(values, [&](Range code) { return span.covers(code); });
    return value == values.end() ? tighten_nrp(text, span) : span.with_range(*value);
  });
}

Spans tighten_social_entity_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::SocialAccount}, tighten_social);
}

Spans tighten_passport_entity_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::PassportNumber, Entity::UsPassport}, tighten_passport);
}

Spans tighten_uscc_entity_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::ChinaUscc}, tighten_uscc);
}

Spans tighten_credit_card_entity_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::CreditCard}, tighten_card);
}

Spans tighten_bank_account_entity_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::BankAccount}, tighten_account);
}

Spans tighten_phone_bracket_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::PhoneNumber}, tighten_phone);
}

Spans suppress_bank_card_spans_near_tax_id_labels(TextView text, const Spans& spans, Language language) {
  if (language != Language::Zh) return spans;
  return without(spans, [&](const Span& span) {
    // USCC spans are not listed, so the right reading of the number survives while the bank and
    // identity card readings go. The label must end right where the span starts; one further back
    // in the 32 characters does not count.
    return span.is(Entity::BankAccount, Entity::CreditCard, Entity::UsBankNumber, Entity::ChinaIdCard) &&
           RE_TAX_ID_LABEL_BEFORE_VALUE.found_in(left_of(text, span, 32));
  });
}

}  // namespace velmora::rules
