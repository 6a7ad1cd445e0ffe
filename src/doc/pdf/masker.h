#pragma once

#include <string_view>

#include "base/progress.h"
#include "core/anonymization/masked_text.h"
#include "doc/masked_document.h"

namespace velmora::pdf {

// Removes the masked characters from the file and draws the placeholders in their place, then reads the
// result back. Throws InputError for a file that is damaged, locked, over a limit or without a readable text
// layer, and Error when the result is not what it should be. `masker` is called once, between the fractions
// 0.1 and 0.85 of the progress.
MaskedDocument mask_pdf(std::string_view bytes, const Masker& masker, const Progress& progress = {});

}  // namespace velmora::pdf
