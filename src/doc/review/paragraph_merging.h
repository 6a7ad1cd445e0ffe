// From the boxes into which the layout cut a PDF to blocks of about the size of a Word paragraph. The results
// are labelled from "b0" on.
#pragma once

#include "doc/review/portable_pages.h"

namespace velmora::review {

// Drops the page furniture, joins wrapped lines, also across a page break, and then merges by clause anchors.
PortablePages merge_line_blocks_into_paragraphs(PortablePages line_blocks);

// A numbered block takes in the unnumbered ones after it, whatever the gap. Those before the first stay
// apart.
PortablePages merge_blocks_by_clause_anchors(PortablePages blocks);

}  // namespace velmora::review
