#pragma once

#include <string_view>
#include <vector>

#include "base/text.h"

namespace velmora::pdf {

// The text of a PDF for searching: each line of a page ends in a line feed, and one more stands between
// pages. Throws InputError when the file cannot be read.
Text plain_text(std::string_view bytes);
// The same text, a page at a time.
std::vector<Text> plain_text_by_page(std::string_view bytes);

}  // namespace velmora::pdf
