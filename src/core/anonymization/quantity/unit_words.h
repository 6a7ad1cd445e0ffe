#pragma once

#include <vector>

#include "base/text.h"

namespace velmora::quantity {

// The words that make the number before them a quantity. Their order means nothing.
std::vector<TextView> default_unit_words();

}  // namespace velmora::quantity
