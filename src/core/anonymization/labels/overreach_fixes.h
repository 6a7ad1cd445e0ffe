// Detection sometimes masks what is no sensitive value: a word of a bill of quantities taken for a name, a
// clause number taken for a date. The known cases are recognised by the fixed words around the placeholder.
#pragma once

#include "core/anonymization/substituted_text.h"

namespace velmora::labels {

// The replacements of `masked` without the wrongly placed ones. A repair acts only where the source has the
// very wording that it knows, so it never writes anything: it lets the source stand. `parts` are the
// paragraphs and cells of the document, as ranges of its source.
Replacements repair_common_false_positive_placeholders(const SubstitutedText& masked, const Ranges& parts);

}  // namespace velmora::labels
