// LibreOffice's command line, which is the last resort of both platforms.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "doc/convert/attempt.h"

namespace velmora::convert {

struct LibreOfficeVersion {
  int major_number = 0;
  int minor_number = 0;

  friend bool operator==(LibreOfficeVersion, LibreOfficeVersion) = default;
};

std::optional<LibreOfficeVersion> parse_libreoffice_version(std::string_view text);

// The first `soffice` on the search path or under the program folders that tells its version, provided that
// this is recent enough.
std::optional<Path> libreoffice_meets_minimum(const Machine& machine);

// Writes `input` in `format` ("docx", "pdf") into `folder`, and returns the path of what it wrote. Runs with
// a profile of its own in that folder, so a LibreOffice that the user has open is not disturbed. Throws
// Error.
Path convert_into_folder(const Machine& machine, const Path& soffice, const Path& input,
                         const std::string& format, const Path& folder,
                         std::chrono::milliseconds timeout = CONVERSION_TIMEOUT);

// The same in a private folder, of which nothing stays. Throws Error.
void convert_with_libreoffice(const Machine& machine, const Path& soffice, const Conversion& conversion);

}  // namespace velmora::convert
