// Edits over the flat text, as what is to happen on the pages.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "doc/pdf/flatten.h"
#include "doc/pdf/label_font.h"

namespace velmora::pdf {

// A placeholder or a run of mask characters.
struct Label {
  Text text;
  fz_matrix matrix;  // the text matrix for size 1
};

struct RedactionPlan {
  std::set<CodeRef> removed;
  // Drawn in the place of a removed glyph, and so in its colour, clipping and layer.
  std::map<CodeRef, Label> labels;
  // By page: drawn in black on top of a scan, whose text layer does not show.
  std::map<int, std::vector<Label>> overlays;
  // By object number: the areas of an image, as shares of its sides, that show masked text.
  std::map<int, std::vector<fz_rect>> erasures;
};

// Throws InputError when masked text shows in a picture that cannot be changed.
RedactionPlan plan_redaction(const Document& document, const Content& content, const FlatContent& flat,
                             const Edits& edits, const LabelFont& font);

}  // namespace velmora::pdf
