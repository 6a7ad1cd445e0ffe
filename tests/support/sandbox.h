#pragma once

#include "base/files.h"

namespace velmora::test {

// While it lives, this process and its children have throw-away per-user and temporary folders, no display,
// no credential store and none of the developer's settings.
class Sandbox {
public:
  Sandbox();

private:
  TemporaryFolder root_;
};

// A path in the source tree, such as "examples/contract.txt".
Path source_path(const Path& relative);

// One of the built programs, such as "velmora".
Path program_path(const Path& name);

}  // namespace velmora::test
