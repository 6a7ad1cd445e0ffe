/*
 * Picks a measurement by name from a table and runs it, or prints how to call the program. The
 * exit status is 0 after a measurement, 2 for a wrong command line and 1 for an exception.
 */
#include <QApplication>
#include <clocale>
#include <cstdio>

#include "bench.h"

namespace {

struct Command {
  std::string_view name;
  std::size_t argument_count;
  const char* usage;
  void (*measure)(const velmora::bench::Arguments&);
};

constexpr Command COMMANDS[] = {
    {"entities", 1, "entities FILE.bio  the entity engine's F1 and speed", velmora::bench::measure_entities},
    {"mask", 1, "mask FILE          the time of each stage of masking, and the peak memory",
     velmora::bench::measure_mask},
    {"records", 0, "records            page turns, searches and sheets among 100,000 records of each kind",
     velmora::bench::measure_records},
};

}  // namespace

int main(int argc, char** argv) try {
  // Qt reads this when the application is built, so it must be set before. Widgets then paint
  // without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication application(argc, argv);
  // On Unix the application object takes up the user's locale, so the decimal point for printf is
  // set after it.
  std::setlocale(LC_NUMERIC, "C");
  for (const Command& command : COMMANDS) {
    // argc also counts the program and the command: `mask FILE` needs 1 + 2 = 3. As the count is
    // tested first, argv[1] is read only when it exists.
    if (static_cast<std::size_t>(argc) != command.argument_count + 2 || argv[1] != command.name) continue;
    command.measure({argv + 2, argv + argc});
    return 0;
  }
  for (const Command& command : COMMANDS) std::fprintf(stderr, "velmora-bench %s\n", command.usage);
  std::fputs("BRANNOCK_ZH_TORCH_THREADS sets the number of threads.\n", stderr);
  return 2;
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
