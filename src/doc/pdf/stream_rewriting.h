#pragma once

#include "doc/pdf/redaction_plan.h"

namespace velmora::pdf {

// Takes the removed glyphs out of the content streams and draws the labels. Only the operators that show a
// removed glyph, or carry a text of their own, are written anew; every other byte stays.
void rewrite_streams(Document& document, const Content& content, const RedactionPlan& plan, LabelFont& font);

}  // namespace velmora::pdf
