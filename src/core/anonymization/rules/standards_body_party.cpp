#include "core/anonymization/rules/standards_body_party.h"

#include "base/regex.h"

namespace velmora::rules {
namespace {

const Regex RE_WORKGROUP_NAME{
    UR"((?i)(?:(?:中国)?数字音视频编解码技术标准工作组|)"
    UR"((?:the)?audiovideocodingstandardwork(?:ing)?group(?:ofchina)?)(?:[(（]avs[)）])?)"};

}  // namespace

std::optional<TextView> standards_body_party_canonical_org_key_from_span_text(TextView frag) {
  if (!RE_WORKGROUP_NAME.matches(compact(frag))) return std::nullopt;
  return ORG_IDENTITY_KEY_AVS_AVC_STANDARD_WORKGROUP;
}

}  // namespace velmora::rules
