// Masks a .docx and keeps its formatting.
#pragma once

#include <string_view>

#include "base/progress.h"
#include "core/anonymization/masked_text.h"
#include "doc/masked_document.h"

namespace velmora::wordml {

// Hands all text of the package to `masker` in one call, writes its edits into the runs that they cover,
// takes the originals out of everything else, clears the metadata, and reads the result back to verify it.
// Pictures, embedded objects and the figures of charts are not looked into, and are named in the warnings.
//
// `progress` hears of reading up to 0.05, and of writing and verifying from 0.9 on; the stretch between is
// the masker's. Throws InputError for a file that cannot be read or masked, and Error when verification
// fails.
MaskedDocument mask_docx(std::string_view bytes, const Masker& masker, const Progress& progress = {});

}  // namespace velmora::wordml
