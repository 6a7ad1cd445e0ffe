// The JSON files of the harness. Its messages are English, since only developers read them.
#pragma once

#include <utility>

#include "base/error.h"
#include "base/json.h"

namespace velmora::eval {

// A corpus or baseline file is at fault.
class DataFileError : public InputError {
public:
  DataFileError(const char* message, Path file) : InputError(message), file_(std::move(file)) {}

  const Path& file() const { return file_; }

private:
  Path file_;
};

// Runs `work`, and lays an InputError that names no file yet at the door of `file`.
template <class Work>
auto blaming(const Path& file, Work work) {
  try {
    return work();
  } catch (const DataFileError&) {
    throw;
  } catch (const InputError& error) {
    throw DataFileError(error.what(), file);
  }
}

// Throws Error when the file cannot be read, and DataFileError when it is not JSON in UTF-8.
Json read_data_file(const Path& file);

// Indented, with a last line feed. Creates missing folders; throws Error.
void write_data_file(const Path& file, const Json& value);

}  // namespace velmora::eval
