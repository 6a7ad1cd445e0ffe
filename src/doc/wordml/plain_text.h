#pragma once

#include <string_view>

#include "base/text.h"

namespace velmora::wordml {

// The visible text of a .docx, for searching: a line for each paragraph and a tab between the cells of a row,
// the body first and then headers, footers, notes and comments. Throws InputError.
Text plain_text(std::string_view docx_bytes);

}  // namespace velmora::wordml
