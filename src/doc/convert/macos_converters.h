// Pages and Word for Mac, driven by AppleScript. A failure throws Error.
#pragma once

#include "doc/convert/attempt.h"

namespace velmora::convert {

bool macos_pages_installed(const Machine& machine);
bool macos_word_installed(const Machine& machine);

void convert_with_pages_macos(const Machine& machine, const Conversion& conversion);
void convert_with_word_macos(const Machine& machine, const Conversion& conversion);

}  // namespace velmora::convert
