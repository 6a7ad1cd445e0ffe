#pragma once

#include "base/files.h"

namespace velmora::test {

// This build, put by `cmake --install` under a throw-away prefix, and not yet run.
class Installation {
public:
  Installation();

  Path prefix() const { return folder_.path() / "安装 目录"; }
  Path program() const { return prefix() / "bin" / "velmora"; }
  Path app_root() const { return prefix() / "share" / "velmora"; }

private:
  TemporaryFolder folder_;
};

}  // namespace velmora::test
