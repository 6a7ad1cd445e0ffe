// The values of address and e-mail fields, which the model mistakes for one another.
#include "base/regex.h"
#include "core/anonymization/rules/postal_address.h"
#include "core/anonymization/rules/tighten/rewrite.h"
#include "core/anonymization/rules/tighten/tighten.h"

namespace velmora::rules {
namespace {

// A floor, not a fixed score: a span that already scores higher keeps its own.
constexpr double LABELLED_EMAIL_SCORE = 0.99;
constexpr TextView FIELD_SEPARATORS = U" \t\n\u3000\u00A0,，;；、。";

// With the lookbehind, a match can only start at the head of a run of address characters, and the
// possessive quantifier reads that run once. Long text without an @ is therefore not retried from
// every character.
const Regex RE_EMAIL_ADDRESS{UR"((?<![A-Za-z0-9._%+\-])[A-Za-z0-9._%+\-]++@[A-Za-z0-9.\-]+\.[A-Za-z]{2,})"};
// The MAIL_1 of [MAIL_1].
const Regex RE_SLOT_TOKEN{UR"([A-Z_0-9]{4,32})"};
// E-mail: [
const Regex RE_EMAIL_LABEL_BEFORE{
    UR"((?i)(?:(?:电子邮件\s*)?e-?mail|电子邮件)\s*(?:address)?\s*[:：]\s*[\[【]?\s*$)"};
// "E-mail" before a span that goes on with "Address: value".
const Regex RE_BARE_EMAIL_WORD{UR"((?i)(?:电子邮件\s*)?e-?mail\s*)"};
const Regex RE_ADDRESS_HEAD{UR"((?i)(?:address)\s*[:：]\s*([\[【]?[\w\u4e00-\u9fff@.\-]+[\]】]?))"};

const Regex RE_ADDRESS_LABEL{
    UR"((?:地址|住址|法定地址|通讯地址|收货地址|所在地|(?i:address|registered\s+address))\s*(?:[:：]|)"
    UR"(为)\s*)"};
const Regex RE_TERMS_BOILERPLATE{UR"((?i)\s*(?:conditions|terms?\s+and\s+conditions)\s*\.?\s*)"};
// The 邮箱： between a street and an e-mail address.
const Regex RE_EMAIL_LABEL_AT_END{
    UR"((?:(?:电子|联系)?(?:邮箱|邮件|信箱)|(?i:e-?mail))(?:地址)?\h*+[:：为]?\h*+\z)"};

// ______, 【 】, /, ×××, （盖章）, N/A
const Regex RE_BLANK_FILLER{
    UR"([^\p{L}\p{N}]*+(?:[Xx]{2,}+|无|盖章|签字|签章|待定|(?i:n/a))?[^\p{L}\p{N}]*+)"};

// Every part of the pattern is optional, so an empty value counts as blank too. Callers rely on
// this when nothing is left of a field.
bool is_blank_signature_filler_value(TextView text, Range value) {
  return RE_BLANK_FILLER.matches(slice(text, value));
}

// The two sides are checked separately, so a mixed pair such as [ and 】 also counts.
bool are_brackets(char32_t open, char32_t close) {
  return is_one_of(open, U"[【") && is_one_of(close, U"]】");
}

// Widens only when both neighbours are brackets: the MAIL_1 of [MAIL_1] grows by one character on
// each side, but that of "MAIL_1]" stays.
Range expand_if_bracket_wrapped(TextView text, Range range) {
  const bool wrapped = are_brackets(char_at(text, range.start - 1), char_at(text, range.end));
  return wrapped ? Range{range.start - 1, range.end + 1} : range;
}

// In either width.
std::optional<Range> find_email_address(TextView text, Range range) {
  // The match is found in the folded copy but its offsets are applied to the original text, so
  // folding must keep one character for each character.
  const Text frag = to_half_width(slice(text, range));
  const Match address = RE_EMAIL_ADDRESS.search(frag);
  if (!address) return std::nullopt;
  return address.range().shifted(range.start);
}

Span tighten_email(TextView text, const Span& span) {
  // Slot tokens come first because they hold no @ and would not be found as an address.
  if (RE_SLOT_TOKEN.matches(slice(text, span))) return span.with_range(expand_if_bracket_wrapped(text, span));
  return span.with_range(find_email_address(text, span).value_or(span.range()));
}

// The brackets around a value stay outside it.
std::optional<Range> labelled_email_value(TextView text, Range range) {
  const TextView left = left_of(text, range, 64);
  if (RE_EMAIL_LABEL_BEFORE.found_in(left)) return range;
  if (!RE_BARE_EMAIL_WORD.matches(left)) return std::nullopt;
  const Match head = RE_ADDRESS_HEAD.match(slice(text, range));
  if (!head) return std::nullopt;
  return head.range(1).shifted(range.start);
}

// The label decides, not the look of the value. An unlabelled span is returned unchanged, a
// labelled blank such as ______ is dropped, and any other labelled value becomes an e-mail
// address.
Spans promote_email(TextView text, const Span& span) {
  const std::optional<Range> value = labelled_email_value(text, span);
  if (!value) return {span};
  if (is_blank_signature_filler_value(text, *value)) return {};
  return {{*value, Entity::EmailAddress, std::max(span.score, LABELLED_EMAIL_SCORE)}};
}

// What an address field holds: a place, an e-mail address, both or nothing.
Spans address_field_values(TextView text, Span value) {
  if (RE_TERMS_BOILERPLATE.matches(slice(text, value))) return {};
  const std::optional<Range> email = find_email_address(text, value);
  if (email) {
    const Match label = RE_EMAIL_LABEL_AT_END.search(slice(text, value.start, email->start));
    value.end = label ? value.start + label.start() : email->start;
    value = value.with_range(trim_range(text, value, FIELD_SEPARATORS));
  }
  // The length check makes sure that the two brackets are different characters.
  if (value.length() >= 2 && are_brackets(char_at(text, value.start), char_at(text, value.end - 1))) {
    value = narrowed(value, Range{1, value.length() - 1});
  }
  Spans values;
  if (!is_blank_signature_filler_value(text, value)) values.push_back(value);
  if (email) values.push_back({*email, Entity::EmailAddress, value.score});
  return values;
}

// Gives back up to three spans: an address before the label, the place after it and an e-mail
// address. The value stops at the end of its line, and a span without a label is kept whole.
Spans tighten_labelled_address(TextView text, const Span& span) {
  const TextView frag = slice(text, span);
  const Match label = RE_ADDRESS_LABEL.search(frag);
  if (!label) return {span};
  const Offset line_end = find(frag, U"\n", label.end()).value_or(length(frag));
  Spans values = address_field_values(text, narrowed(span, Range{label.end(), line_end}));
  // One address often runs into the label of the next.
  const Range head = trim_range(frag, {0, label.start()}, FIELD_SEPARATORS);
  // Text before the label is kept only if it reads as an address itself. It goes in front so that
  // the results follow the order of the text.
  if (snippet_looks_like_postal_address(slice(frag, head)))
    values.insert(values.begin(), narrowed(span, head));
  return values;
}

}  // namespace

Spans tighten_email_entity_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::EmailAddress}, tighten_email);
}

Spans promote_email_labeled_value_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Location, Entity::Organization}, promote_email);
}

Spans tighten_address_label_entity_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Location}, tighten_labelled_address);
}

}  // namespace velmora::rules
