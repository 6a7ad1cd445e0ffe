// From the replacements of a document to its masked text.
#pragma once

#include "core/anonymization/masked_text.h"
#include "core/anonymization/stage_log.h"

namespace velmora {

// Adds the labelled values that detection missed, puts the placeholders in, and runs the passes on masked
// text over each paragraph and cell: blank address slots, labelled values, repairs, quantities.
//
// Fills `text`, `edits` and `mapping`. An edit is either one placeholder over its original, or masked digits,
// one for one. The mapping has an entry for each spelling of each original, in the order of the text; only a
// filled blank slot has none. `log` gets the time of each stage. Pure, and linear in the size of the text.
// Throws std::logic_error when `replacements` overlap or leave the text.
MaskedText substitute(const FlatText& source, Replacements replacements, Language language,
                      StageLog* log = nullptr);

}  // namespace velmora
