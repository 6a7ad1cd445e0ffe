#pragma once

#include "base/text.h"

namespace velmora {

// Text that was copied from a web page or an address book has these in the middle of names and numbers.
inline constexpr TextView INVISIBLE =
    U"\u00AD\u200B\u200C\u200D\u200E\u200F\u202A\u202B\u202C\u202D\u202E\u2060\uFEFF";

}  // namespace velmora
