#pragma once

#include "base/files.h"
#include "base/text.h"

namespace velmora {

// A text file in UTF-8, GBK or GB 18030, with line feeds for its line ends. A byte-order mark stays. Throws
// InputError when it is in none of these, and Error when it cannot be read.
Text read_txt_with_fallback(const Path& path);

}  // namespace velmora
