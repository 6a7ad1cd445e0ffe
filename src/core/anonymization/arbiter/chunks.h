// Cuts a document into the pieces that the model reads. The pieces touch and cover the whole text; an empty
// text is one empty piece.
#pragma once

#include "base/text.h"

namespace velmora::arbiter {

constexpr Offset SINGLE_CALL_MAX_CHARS = 2000;

// Sentences, each with the mark or line feed that ends it.
Ranges segment_spans(TextView text);

// Whole sentences, packed greedily up to `max_chars`. A longer sentence is a chunk of its own.
Ranges chunk_spans(TextView text, Offset max_chars = SINGLE_CALL_MAX_CHARS);

}  // namespace velmora::arbiter
