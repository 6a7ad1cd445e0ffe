#include "support/installation.h"

#include <stdexcept>

#include "base/process.h"
#include "core/dir_layout.h"

namespace velmora::test {

Installation::Installation() {
  // Naming the only component spares the install_manifest.txt of a real installation.
  const ProcessResult result = run_program({
      .program = "cmake",
      .arguments = {"--install", path_to_utf8(resolve_app_root()), "--prefix", path_to_utf8(prefix()),
                    "--component", "Unspecified"},
      .environment = {{"DESTDIR", ""}},
  });
  if (!result.succeeded()) throw std::runtime_error("cmake --install failed: " + result.error_output);
}

}  // namespace velmora::test
