// The words by which a contract introduces its parties.
#pragma once

#include "base/text.h"

namespace velmora::rules {

// 甲方, 出租人, 供应商: the whole word is a role, not a name.
bool is_party_role(TextView word);

// Whether `left`, the text before an organisation, ends with a party label: 甲方：, 乙方（盖章）：, Seller:,
// or a role alone in the table cell before.
bool party_org_left_prefix_matches(TextView left);

}  // namespace velmora::rules
