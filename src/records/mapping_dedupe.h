#pragma once

#include "core/anonymization/placeholders.h"

namespace velmora::records {

// One entry for each placeholder that has an original, ordered by the placeholders' numbers; where there are
// several Chinese addresses, they come last.
// - A placeholder's distinct originals are joined by "；", without those that are part of a longer one.
// - A text that is masked as an organisation is not listed as an address too.
// - Addresses that differ only in white space and case are listed once, under the lowest number.
Mapping dedupe_placeholder_mapping(const Mapping& entries);

// Without the entries whose original is blank, holds a numbered placeholder or is its own placeholder.
Mapping drop_invalid_mapping_pairs(Mapping entries);

}  // namespace velmora::records
