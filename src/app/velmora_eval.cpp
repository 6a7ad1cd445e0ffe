#include <QCoreApplication>
#include <iostream>

#include "core/eval/command_line.h"

int main(int argc, char** argv) {
  using namespace velmora;
  const QCoreApplication application(argc, argv);
  // Loaded on first use, so that a missing model is reported like any other failure.
  std::optional<MaskingHub> hub;
  const auto analyzer = [&](const FlatText& source, const MaskOptions& options) {
    return (hub ? *hub : hub.emplace()).mask(source, options);
  };
  return eval::run_command_line(QCoreApplication::arguments(), path_from_utf8(VELMORA_SOURCE_DIR), analyzer,
                                std::cout, std::cerr);
}
