/*
 * Times the masking of one file by stages and reports the peak memory. The hub is loaded and timed
 * on its own; the document code then calls a masker that wraps it and notes the size of the text
 * and the time of masking alone. What is left of the whole run is the reading, writing and
 * verifying of the file.
 */
#include <sys/resource.h>

#include <cstdio>

#include "base/files.h"
#include "bench.h"
#include "core/anonymization/masking_hub.h"
#include "doc/pdf/masker.h"
#include "doc/wordml/wordml_keeper.h"

namespace velmora::bench {
namespace {

void mask_file(const Path& file, std::string_view bytes, const Masker& masker) {
  if (file.extension() == ".docx") {
    wordml::mask_docx(bytes, masker);
  } else if (file.extension() == ".pdf") {
    pdf::mask_pdf(bytes, masker);
  } else {
    // The extension must match exactly, so a file of any other is read as plain UTF-8 text.
    masker({from_utf8(bytes)});
  }
}

}  // namespace

void measure_mask(const Arguments& arguments) {
  std::optional<MaskingHub> hub;
  const double load_seconds = seconds_for([&] { hub.emplace(); });
  const Path file = path_from_utf8(arguments[0]);
  const std::string bytes = read_file(file);
  StageLog log(StageLog::Detail::Times);
  std::size_t characters = 0;
  double seconds = 0;
  // Each call overwrites the size and the time, so the figures printed below are those of the last
  // call.
  const Masker masker = [&](const FlatText& source) {
    MaskedText masked;
    characters = source.text.size();
    seconds = seconds_for([&] { masked = hub->mask(source, {.use_arbiter = false, .log = &log}); });
    return masked;
  };
  const double all_seconds = seconds_for([&] { mask_file(file, bytes, masker); });

  for (const StageLog::Stage& stage : log.stages()) {
    std::printf("%9.2f ms  %s\n", std::chrono::duration<double, std::milli>(stage.time).count(),
                stage.name.c_str());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes, hence the division. It is the peak of the whole process,
  // with the loading of the hub.
  std::printf("load_seconds=%.3f peak_memory_mb=%ld\n", load_seconds, usage.ru_maxrss / 1024);
  std::printf("characters=%zu seconds=%.3f chars_per_second=%.0f\n", characters, seconds,
              characters / seconds);
  std::printf("read_write_verify_seconds=%.3f\n", all_seconds - seconds);
}

}  // namespace velmora::bench
