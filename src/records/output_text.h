// The text of a job's output file, read and written.
#pragma once

#include <optional>

#include "base/files.h"
#include "base/text.h"

namespace velmora::records {

// The text of a .docx or PDF, for searching. Nothing for any other file, and for one that cannot be read.
std::optional<Text> plain_text_from_vadedar_output(const Path& file);

#ifdef _WIN32
inline constexpr TextView NATIVE_LINE_END = U"\r\n";
#else
inline constexpr TextView NATIVE_LINE_END = U"\n";
#endif

// `line_end` in the place of each line feed that no carriage return precedes.
Text with_line_ends(TextView text, TextView line_end);

}  // namespace velmora::records
