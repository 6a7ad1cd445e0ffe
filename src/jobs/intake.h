// The first steps of every job on a file.
#pragma once

#include <string>

#include "base/progress.h"
#include "jobs/msword_gate.h"

namespace velmora::jobs {

// Throws InputError unless `source` is a file that the upload policy admits, with one of `extensions`.
void vet_source(const Path& source, const std::vector<std::string>& extensions, const Machine& machine);

// The bytes of a .docx. A .doc is converted in a private folder, of which nothing stays. Throws Error.
std::string read_as_docx(const Path& source, const Machine& machine, const Progress& progress);

// Writes <name><tag><extension> beside `source`, numbered when that is taken, and returns its path.
Path write_beside(const Path& source, std::string_view tag, std::string_view extension,
                  std::string_view bytes);

}  // namespace velmora::jobs
