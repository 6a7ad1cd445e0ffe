#include <QCoreApplication>
#include <iostream>

#include "core/dir_layout.h"
#include "core/eval/command_line.h"
#include "jobs/weights_provision.h"

int main(int argc, char** argv) {
  using namespace velmora;
  const QCoreApplication application(argc, argv);
  // Loaded on first use, so that a missing model is reported like any other failure.
  std::optional<MaskingHub> hub;
  const auto analyzer = [&](const FlatText& source, const MaskOptions& options) {
    if (!hub) jobs::provision_silently();
    return (hub ? *hub : hub.emplace()).mask(source, options);
  };
  const Path root = is_packaged_build() ? resolve_app_root() : path_from_utf8(VELMORA_SOURCE_DIR);
  return eval::run_command_line(QCoreApplication::arguments(), root, analyzer, std::cout, std::cerr);
}
