#include "support/installation.h"

#include <stdexcept>

#include "base/process.h"
#include "core/dir_layout.h"

namespace velmora::test {

Installation::Installation() {
  const ProcessResult result = run_program({
      .program = "cmake",
      .arguments = {"--install", path_to_utf8(resolve_app_root()), "--prefix", path_to_utf8(prefix())},
      .environment = {{"DESTDIR", ""}},
  });
  if (!result.succeeded()) throw std::runtime_error("cmake --install failed: " + result.error_output);
}

}  // namespace velmora::test
