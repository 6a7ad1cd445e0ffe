// What the document formats hand to the masking pipeline, and what they get back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/anonymization/known_originals.h"
#include "core/anonymization/placeholders.h"
#include "core/edits.h"

namespace velmora {

// The text of a table cell, or of one paragraph of it. It holds no line feed.
struct TableCell : Range {
  bool header = false;  // in a header or title row, where a bare number stays readable
};

// A whole document as one text: a line for each paragraph, and a tab between the cells of a row.
struct FlatText {
  Text text;
  std::vector<TableCell> cells;  // in the order of the text
};

struct MaskedText {
  Text text;    // the source with `edits` applied
  Edits edits;  // over the source
  Mapping mapping;
  // What must not stand anywhere else in the file: in an attribute, a property or a link target.
  KnownOriginals originals;
  std::vector<std::string> warnings;  // for the user, in Chinese
};

// The pipeline with its options chosen. Throws Error when it cannot vouch for the result.
using Masker = std::function<MaskedText(const FlatText&)>;

}  // namespace velmora
