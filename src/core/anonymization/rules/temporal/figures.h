// Ratios that look like amounts.
#pragma once

#include "base/text.h"

namespace velmora::rules {

// The range lies inside a fraction, such as the 万分 or the 万分之五 of a daily penalty.
bool is_cn_penalty_ratio_fraction_not_money(TextView text, Range range);

// The range lies inside a number with a percent or per-mille sign: 15%, 0.5‰.
bool is_percentage_ratio_not_money(TextView text, Range range);

}  // namespace velmora::rules
