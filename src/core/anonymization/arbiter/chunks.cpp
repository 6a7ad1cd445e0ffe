/*
 * Cuts the text after each end mark in one pass, then joins neighbouring sentences while the
 * joined piece stays within the limit.
 */
#include "core/anonymization/arbiter/chunks.h"

namespace velmora::arbiter {
namespace {

// The ASCII full stop is missing: it stands in numbers and abbreviations.
constexpr TextView SEG_SPLIT = U"。！？；\n;";

}  // namespace

Ranges segment_spans(TextView text) {
  Ranges sentences;
  Offset start = 0;
  for (Offset i = 0; i < length(text); ++i) {
    if (!is_one_of(text[i], SEG_SPLIT)) continue;
    sentences.push_back({start, i + 1});
    start = i + 1;
  }
  // Text after the last mark becomes the final sentence. An empty text gives {0, 0}, so the result
  // always has a range.
  if (start < length(text) || sentences.empty()) sentences.push_back({start, length(text)});
  return sentences;
}

Ranges chunk_spans(TextView text, Offset max_chars) {
  Ranges chunks;
  for (const Range sentence : segment_spans(text)) {
    // With a limit of 10, sentences of 4, 5 and 3 characters give chunks of 9 and 3.
    if (!chunks.empty() && sentence.end - chunks.back().start <= max_chars) {
      chunks.back().end = sentence.end;
    } else {
      chunks.push_back(sentence);
    }
  }
  return chunks;
}

}  // namespace velmora::arbiter
