#include "records/output_text.h"

#include "base/regex.h"

namespace velmora::records {
namespace {

const Regex RE_LONE_LINE_FEED{UR"((?<!\r)\n)"};

}  // namespace

std::optional<Text> plain_text_from_vadedar_output(const Path&) {
  return std::nullopt;
}

Text with_line_ends(TextView text, TextView line_end) {
  return RE_LONE_LINE_FEED.replace(text, line_end);
}

}  // namespace velmora::records
