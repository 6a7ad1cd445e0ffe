#pragma once

#include <string>
#include <vector>

#include "core/anonymization/placeholders.h"

namespace velmora {

// A masked file that has been read back and verified, and is not on disk yet.
struct MaskedDocument {
  std::string bytes;
  Mapping mapping;
  std::vector<std::string> warnings;  // what could not be looked into; for the user, in Chinese
};

}  // namespace velmora
