#pragma once

#include "doc/pdf/redaction_plan.h"

namespace velmora::pdf {

// Throws the Error of a masked file that is not what it should be.
[[noreturn]] void fail_verification();

// Checks that every page of `output` shows the glyphs of `source`, each in its place, less the removed ones
// and with the labels. Our own reading of the streams could be wrong both times alike, so MuPDF's renderer is
// asked as well: it must draw no glyph that we did not read, and lose none that was to stay.
void verify_pages(const Document& source, const Content& content, const RedactionPlan& plan,
                  const Document& output, const Progress& progress);

}  // namespace velmora::pdf
