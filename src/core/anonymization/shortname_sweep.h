// The short names that a contract defines for its parties, which the model often misses.
#pragma once

#include "core/span.h"

namespace velmora::rules {

// An organisation span over each defining occurrence: 以下简称“华星”, （以下简称：华星）, 下称 华星. Roles,
// laws, dates and the short names of things are left out. Not sorted. Pure.
Spans scan_defined_alias_candidates(TextView text);

}  // namespace velmora::rules
