// Word and WPS Office, driven over COM. Each starts a server of its own and quits it, whatever happens.
// A failure throws Error.
#pragma once

#include "doc/convert/attempt.h"

namespace velmora::convert {

bool word_registered(const Machine& machine);
bool wps_registered(const Machine& machine);

void convert_with_word(const Machine& machine, const Conversion& conversion);
void convert_with_wps(const Machine& machine, const Conversion& conversion);

}  // namespace velmora::convert
