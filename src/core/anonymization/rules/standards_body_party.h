// One standards workgroup signs contracts under several Chinese and English forms of its name.
#pragma once

#include <optional>

#include "base/text.h"

namespace velmora::rules {

inline constexpr TextView ORG_IDENTITY_KEY_AVS_AVC_STANDARD_WORKGROUP =
    U"__avs_avc_standard_workgroup_china__";

// That key for every form of the full name, so that all can share one placeholder; nothing for other texts.
std::optional<TextView> standards_body_party_canonical_org_key_from_span_text(TextView frag);

// Where `text` holds one of those forms. The model takes none of them for a name.
Ranges standards_body_party_mentions(TextView text);

}  // namespace velmora::rules
