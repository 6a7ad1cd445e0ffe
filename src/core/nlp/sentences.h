#pragma once

#include "base/text.h"

namespace velmora::nlp {

inline constexpr Offset DEFAULT_CHUNK_OVERLAP_CHARS = 32;

// The sentences of `text`, trimmed; a line or a table cell ends one too. Every character but white space lies
// in one, so no text escapes the model.
Ranges split_sentences(TextView text);

// `sentence` in pieces of at most `max_chars`, cut after the best separator in the last quarter of each.
// Where there is none the cut is hard, and the pieces overlap.
Ranges chunk_long_span(TextView text, Range sentence, Offset max_chars);

// Both together: the pieces that the model is run on.
Ranges sentence_spans(TextView text, Offset max_chars);

}  // namespace velmora::nlp
