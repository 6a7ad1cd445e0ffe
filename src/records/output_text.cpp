/*
 * Picks a text extractor by the output file's suffix, turning its Error into an empty result, and
 * converts line ends.
 */
#include "records/output_text.h"

#include "base/error.h"
#include "base/regex.h"
#include "doc/pdf/plain_text.h"
#include "doc/wordml/plain_text.h"

namespace velmora::records {
namespace {

// The lookbehind spares existing pairs: with "\r\n" as line end, "a\nb\r\n" becomes "a\r\nb\r\n".
const Regex RE_LONE_LINE_FEED{UR"((?<!\r)\n)"};

}  // namespace

std::optional<Text> plain_text_from_vadedar_output(const Path& file) {
  const std::string extension = lower_case_suffix(file);
  try {
    if (extension == ".docx") return wordml::plain_text(read_file(file));
    if (extension == ".pdf") return pdf::plain_text(read_file(file));
  } catch (const Error&) {
    return std::nullopt;
  }
  return std::nullopt;
}

Text with_line_ends(TextView text, TextView line_end) {
  return RE_LONE_LINE_FEED.replace(text, line_end);
}

}  // namespace velmora::records
