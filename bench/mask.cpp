#include <sys/resource.h>

#include <cstdio>

#include "base/files.h"
#include "bench.h"
#include "core/anonymization/masking_hub.h"

namespace velmora::bench {

void measure_mask(const Arguments& arguments) {
  std::optional<MaskingHub> hub;
  const double load_seconds = seconds_for([&] { hub.emplace(); });
  const FlatText source{from_utf8(read_file(path_from_utf8(arguments[0])))};
  StageLog log(StageLog::Detail::Times);
  const double seconds = seconds_for([&] { hub->mask(source, {.use_arbiter = false, .log = &log}); });

  for (const StageLog::Stage& stage : log.stages()) {
    std::printf("%9.2f ms  %s\n", std::chrono::duration<double, std::milli>(stage.time).count(),
                stage.name.c_str());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("load_seconds=%.3f peak_memory_mb=%ld\n", load_seconds, usage.ru_maxrss / 1024);
  std::printf("characters=%zu seconds=%.3f chars_per_second=%.0f\n", source.text.size(), seconds,
              source.text.size() / seconds);
}

}  // namespace velmora::bench
