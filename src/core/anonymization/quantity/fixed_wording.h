// The wording of a contract in which a numeral only happens to stand before a unit word: 第三人, 统一支付,
// 6.2房款. Masked, it would hide nothing and leave the clause unreadable.
#pragma once

#include "base/text.h"

namespace velmora::quantity {

// In no order; they may overlap.
Ranges find_fixed_wording(TextView text);

}  // namespace velmora::quantity
