/*
 * Parses whole files and writes them atomically; a failure to create the folder is left for the
 * write that follows to report.
 */
#include "core/eval/data_file.h"

namespace velmora::eval {

Json read_data_file(const Path& file) {
  auto value = parse_json(read_file(file));
  if (!value) throw DataFileError("malformed JSON", file);
  return std::move(*value);
}

void write_data_file(const Path& file, const Json& value) {
  std::error_code reported_by_the_write;
  std::filesystem::create_directories(file.parent_path(), reported_by_the_write);
  write_file_atomically(file, dump_json(value, 2) + "\n");
}

}  // namespace velmora::eval
