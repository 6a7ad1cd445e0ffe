// The fields of an English signature block, whose values the model takes for organisations.
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/anonymization/rules/entity_waiver/entity_waiver.h"

namespace velmora::rules {
namespace {

// How much text before a value is searched for its label. The label patterns are anchored at the
// end, so nothing but blanks and underscores may stand between the colon and the value.
constexpr Offset LABEL_REACH = 40;

// By: ____
const Regex RE_EN_SIGNER_NAME_LABEL{UR"((?i)by\s*[:：]\s*[_\s]*$)"};
const Regex RE_EN_SIGNER_TITLE_LABEL{UR"((?i)title\s*[:：]\s*[_\s]*$)"};
const Regex RE_EN_SIGNATURE_DATE_LABEL{UR"((?i)(?:dated|effective\s+date|date)\s*[:：]\s*[_\s]*$)"};
// CEO, Vice President
const Regex RE_EN_SIGNATURE_TITLE_VALUE{
    UR"((?i)^(?:c(?:eo|fo|oo|to)|president|vice\s+president|director|manager|officer|chair(?:man|)"
    UR"(person)?|secretary|treasurer|partner|counsel)$)"};

}  // namespace

// Needs both the label and a known title: "CEO" counts after "Title:", but not in running text.
bool is_en_signer_title(TextView text, Range range) {
  return RE_EN_SIGNATURE_TITLE_VALUE.matches(trim(slice(text, range))) &&
         RE_EN_SIGNER_TITLE_LABEL.found_in(left_of(text, range, LABEL_REACH));
}

// Changes the entity and drops nothing. A proper organisation name stays one even after "By:".
// After "Date:", "5 March" becomes a date through its digit, while a value without one is left as
// it is.
Spans promote_en_signature_block_values(TextView text, const Spans& spans) {
  return transformed(spans, [&](const Span& span) {
    const TextView value = slice(text, span);
    if (!span.is(Entity::Organization) || holds_proper_org_name(value)) return span;
    const TextView left = left_of(text, span, LABEL_REACH);
    if (RE_EN_SIGNER_NAME_LABEL.found_in(left)) return span.with_entity(Entity::Person);
    const bool date = RE_EN_SIGNATURE_DATE_LABEL.found_in(left) && std::ranges::any_of(value, is_digit);
    return date ? span.with_entity(Entity::DateTime) : span;
  });
}

}  // namespace velmora::rules
