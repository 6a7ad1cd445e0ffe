// A PDF as one text, in which detection sees whole paragraphs.
#pragma once

#include <vector>

#include "core/anonymization/masked_text.h"
#include "doc/pdf/content.h"

namespace velmora::pdf {

// Where a character of the flat text comes from.
struct Spot {
  int page = 0;
  int glyph = -1;  // -1 for the white space that stands for a gap or a break
  int line = 0;    // counted over the document
  float room = 0;  // the free space after the glyph, in points
};

struct FlatContent {
  FlatText flat;
  std::vector<Spot> spots;  // one for each character
};

// Wrapped lines are joined, also over the end of a page; a tab parts what stands side by side.
FlatContent flatten(const Content& content);

}  // namespace velmora::pdf
