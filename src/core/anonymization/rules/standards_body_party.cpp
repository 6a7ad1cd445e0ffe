#include "core/anonymization/rules/standards_body_party.h"

#include "base/regex.h"

namespace velmora::rules {
namespace {

// Blanks are optional, so it serves both running text and a name without them.
const Regex RE_WORKGROUP_NAME{
    UR"((?i)(?:(?:中国)?数字音视频编解码技术标准工作组|(?<![a-z])(?:the ?)?audio ?video ?coding ?standard ?)"
    UR"(work(?:ing)? ?group(?: ?of ?china)?)(?: ?[(（]avs[)）])?)"};

}  // namespace

std::optional<TextView> standards_body_party_canonical_org_key_from_span_text(TextView frag) {
  if (!RE_WORKGROUP_NAME.matches(compact(frag))) return std::nullopt;
  return ORG_IDENTITY_KEY_AVS_AVC_STANDARD_WORKGROUP;
}

Ranges standards_body_party_mentions(TextView text) {
  return RE_WORKGROUP_NAME.find_ranges(text);
}

}  // namespace velmora::rules
