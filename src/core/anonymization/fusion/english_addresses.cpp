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

}  // namespace

Spans promote_en_comma_china_postal_address_spans(TextView text, const Spans& spans, Language language) {
  if (language != Language::En) return spans;
  Spans addresses;
  for (const Range address : RE_EN_COMMA_ADDRESS_CHINA_ZIP.find_ranges(text)) {
    if (snippet_looks_like_postal_address(slice(text, address))) {
      addresses.push_back({address, Entity::Location, PROMOTED_SCORE});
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
    const Offset line_start = find_last(slice(text, 0, form.start), U"\n").value_or(-1) + 1;
    letterheads.push_back({trim_range(text, {line_start, form.end}), Entity::Organization, PROMOTED_SCORE});
    letterheads.push_back({address.range().shifted(form.end), Entity::Location, PROMOTED_SCORE});
  }
  return with_fused_spans(text, spans, letterheads);
}

}  // namespace velmora::rules
