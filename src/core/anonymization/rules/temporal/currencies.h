// Currency codes, as pieces of patterns: alternatives without brackets around them.
#pragma once

#include "base/text.h"

namespace velmora::rules {

inline constexpr TextView MAJOR_CURRENCY_CODES = U"USD|EUR|GBP|JPY|HKD|CNY|RMB";
inline constexpr TextView CN_PROMOTE_EXTRA_ISO4217 =
    U"AED|AUD|BRL|CAD|CHF|CNH|DKK|IDR|INR|KRW|KZT|MOP|MXN|MYR|NOK|NZD|PHP|PLN|RUB|SAR|SEK|SGD|THB|TWD|VND|ZAR";

}  // namespace velmora::rules
