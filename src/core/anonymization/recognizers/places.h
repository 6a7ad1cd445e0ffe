// The provinces and cities of China, with which addresses and the names of companies begin.
#pragma once

#include "base/text.h"

namespace velmora::recognizers {

// The length of the province or city that `text` begins with, its 省, 市 or 自治区 included; 0 when there is
// none.
// With `districts`, a district or county counts too.
Offset leading_place_length(TextView text, bool districts = false);

// `text` after all its leading places, districts and counties too: 华星 of 江苏省苏州市吴中区华星.
TextView without_leading_places(TextView text);

// 北京市朝阳区, but not an address in it.
bool is_only_places(TextView text);

}  // namespace velmora::recognizers
