#pragma once

#include <memory>

#include "base/files.h"
#include "core/nlp/model.h"

namespace velmora::nlp {

// Loads the bundled character tagger, which segments and labels in one pass. It never downloads.
// Throws Error, naming the file, when one is missing, cut off or of the wrong size.
std::unique_ptr<Model> load_tagger(const Path& model_dir);

}  // namespace velmora::nlp
