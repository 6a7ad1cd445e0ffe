// What the words alone say about where the paragraphs of a PDF begin and end.
#pragma once

#include "base/text.h"

namespace velmora::review {

inline constexpr TextView SENTENCE_END_CHARS = U"。；;！？!?…";

// Whether the first line begins like a clause, a list item or the heading of an attachment.
bool looks_like_paragraph_start(TextView text);

// Whether the text runs on into the next line or page.
bool paragraph_ends_incomplete(TextView text);

// Without line breaks, and with a blank only between two Latin words or numbers.
Text join_wrapped_text(TextView left, TextView right);

}  // namespace velmora::review
