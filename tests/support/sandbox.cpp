#include "support/sandbox.h"

#include <QProcessEnvironment>

#include "core/dir_layout.h"

// Fontconfig keeps its caches behind offsets, which LeakSanitizer cannot follow.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:libfontconfig\n";
}

namespace velmora::test {

Sandbox::Sandbox() {
  for (const char* name :
       {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
    ensure_private_folder(root_.path() / name);
    qputenv(name, path_to_utf8(root_.path() / name).c_str());
  }
  for (const QString& name : QProcessEnvironment::systemEnvironment().keys()) {
    if (name.startsWith("BRANNOCK_") || name.startsWith("VX_") || name.startsWith("VELMORA_")) {
      qunsetenv(qPrintable(name));
    }
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  qputenv("LC_ALL", "C.UTF-8");
}

Path source_path(const Path& relative) {
  return VELMORA_SOURCE_DIR / relative;
}

Path program_path(const Path& name) {
  return resolve_app_root() / "bin" / name;
}

}  // namespace velmora::test
