// What a PDF prints around its body: page numbers, running headers and footers.
#pragma once

#include <set>

#include "doc/review/portable_pages.h"

namespace velmora::review {

// Whether the text is blank or a page number: 12, 第 3 页, - 3 -, Page 3.
bool is_page_marker_noise(TextView text);

// The short texts, trimmed, that stand at the top or the bottom of two or more pages and are alone on none.
std::set<Text> running_header_footer_texts(const PortablePages& line_blocks);

}  // namespace velmora::review
