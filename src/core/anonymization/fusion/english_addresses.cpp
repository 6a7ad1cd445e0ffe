// Addresses in China as English letters write them, and the letterheads above them.
#include "core/anonymization/fusion/fused_spans.h"
#include "core/anonymization/fusion/range_fusion.h"
#include "core/anonymization/rules/postal_address.h"

namespace velmora::rules {
namespace {

constexpr double PROMOTED_SCORE = 0.99;
constexpr Offset LETTERHEAD_REACH = 960;

// No. 88 Keyuan Road, Zhangjiang, Pudong, Shanghai, China 200241. Possessive, or runs of blanks take seconds.
const Regex RE_EN_COMMA_ADDRESS_CHINA_ZIP{
    UR"((?i)\b(?:No\.\s*+)?\d{1,6}\s(?:[^,]++,){4}\s*+China\s++\d{6}\b)"};
// (Shanghai) Company Limited
const Regex RE_EN_LETTERHEAD_PAREN_CO_LTD{
    UR"((?i)\(\s*+[A-Z][A-Za-z0-9\s\-]{0,56}+\s*+\)\s*+Company\s*+Limited\b)"};

// The pattern starts at any number, such as that of "within 30 days to Keyuan Road, ...".
Span promoted_address(TextView text, Range match) {
  const TextView first_part = split(slice(text, match), U",").front();
  const TextView prose = slice(first_part, 0, end_of_en_prose(first_part));
  if (!RE_EN_STREET.found_in(prose)) match.start += length(prose);
  return {trim_range(text, match), Entity::Location, PROMOTED_SCORE};
}

// The name is all that stands before its legal form on the line, short of a label or a sentence.
Span promoted_company(TextView text, Range form) {
  Offset start = find_last(slice(text, 0, form.start), U"\n").value_or(-1) + 1;
  start += end_of_en_prose(slice(text, start, form.start));
  return {trim_range(text, {start, form.end}), Entity::Organization, PROMOTED_SCORE};
}

}  // namespace

Spans promote_en_comma_china_postal_address_spans(TextView text, const Spans& spans, Language language) {
  if (language != Language::En) return spans;
  Spans addresses;
  for (const Range address : RE_EN_COMMA_ADDRESS_CHINA_ZIP.find_ranges(text)) {
    if (snippet_looks_like_postal_address(slice(text, address))) {
      addresses.push_back(promoted_address(text, address));
    }
  }
  return with_fused_spans(text, spans, addresses);
}

Spans promote_en_letterhead_org_and_address_spans(TextView text, const Spans& spans, Language language) {
  if (language != Language::En) return spans;
  Spans letterheads;
  for (const Range form : RE_EN_LETTERHEAD_PAREN_CO_LTD.find_ranges(text)) {
    const Match address = RE_EN_COMMA_ADDRESS_CHINA_ZIP.search(right_of(text, form, LETTERHEAD_REACH));
    if (!address || !snippet_looks_like_postal_address(address.text())) continue;
    letterheads.push_back(promoted_company(text, form));
    letterheads.push_back(promoted_address(text, address.range().shifted(form.end)));
  }
  return with_fused_spans(text, spans, letterheads);
}

}  // namespace velmora::rules
