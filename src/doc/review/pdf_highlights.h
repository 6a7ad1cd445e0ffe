// Writes the opinions of a review into a PDF, each as a highlight with a note on the passage that it quotes.
#pragma once

#include "doc/review/issue_anchors.h"
#include "doc/review/portable_pages.h"

namespace velmora::review {

// `blocks` are those of the same bytes. The pages and earlier annotations stay as they are. A quote that
// crosses a page break has its note on the first page. Throws InputError. Keeps no state.
CommentedDocument apply_review_highlights_to_pdf(std::string_view pdf_bytes, const PortablePages& blocks,
                                                 const ReviewIssues& issues);

}  // namespace velmora::review
