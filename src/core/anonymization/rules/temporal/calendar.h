// Tells real days from numbers that only look like them.
#pragma once

#include <cstdint>

#include "base/text.h"

namespace velmora::rules {

// A day of the Gregorian calendar in the years 1 to 9999.
bool calendar_ymd_ok(std::int64_t year, std::int64_t month, std::int64_t day);

// 31/12/2024 or 12/31/2024, in the years 1900 to 2099.
bool bare_slash_calendar_triplet_is_valid(TextView frag);

}  // namespace velmora::rules
