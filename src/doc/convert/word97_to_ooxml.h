// Turns a legacy Word document into a .docx with whichever converter the machine has.
#pragma once

#include <string>

#include "doc/convert/machine.h"

namespace velmora::convert {

// Windows tries Word, WPS Office and LibreOffice; macOS tries Pages, Word and LibreOffice; other platforms
// refuse. Each failed attempt is written to standard error. A file at `output_path` is replaced, and none is
// left there after a failure. Blocks, for minutes at worst. Throws Error.
void convert_word97_to_ooxml(const Path& input_path, const Path& output_path,
                             const Machine& machine = this_machine());

std::string macos_no_converter_message();

}  // namespace velmora::convert
