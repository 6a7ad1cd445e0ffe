/*
 * Cuts a text into pieces short enough for the model, as ranges of that text. Sentences are found
 * first, and those over the limit are then divided at the best separator near their end.
 */
#include "core/nlp/sentences.h"

namespace velmora::nlp {
namespace {

constexpr TextView BREAKS = U"\n\r\t";
constexpr TextView SENTENCE_ENDS = U"。！？!?";
constexpr TextView CLOSERS = U"”’」』）)";
constexpr TextView SEPARATORS_BY_RANK = U"\n。；，、 ";

// Rank goes before position: a "。" early in the window beats a "，" near its end. The cut falls
// after the separator.
std::optional<Offset> best_cut(TextView text, Range window) {
  for (const char32_t& separator : SEPARATORS_BY_RANK) {
    if (const auto found = find_last(slice(text, window), {&separator, 1})) return window.start + *found + 1;
  }
  return std::nullopt;
}

}  // namespace

// Each round consumes at least one character, so the loop ends. Closing quotes and brackets after
// an end mark stay with their sentence.
Ranges split_sentences(TextView text) {
  Ranges sentences;
  for (Offset start = 0, end = 0; start < length(text); start = end) {
    while (end < length(text) && !is_one_of(text[end], BREAKS) && !is_one_of(text[end], SENTENCE_ENDS)) ++end;
    while (is_one_of(char_at(text, end), SENTENCE_ENDS) || is_one_of(char_at(text, end), CLOSERS)) ++end;
    if (is_one_of(char_at(text, end), BREAKS)) ++end;
    if (const Range sentence = trim_range(text, {start, end}); !sentence.empty())
      sentences.push_back(sentence);
  }
  return sentences;
}

Ranges chunk_long_span(TextView text, Range sentence, Offset max_chars) {
  const Offset overlap = std::min(DEFAULT_CHUNK_OVERLAP_CHARS, max_chars / 4);
  Ranges pieces;
  while (sentence.length() > max_chars) {
    const Offset end = sentence.start + max_chars;
    // For a limit of 800 the window is 600 to 800. Without a separator, 1000 characters become 0
    // to 800 and 768 to 1000. The window starts at least one character in, so a cut always
    // advances.
    const auto cut = best_cut(text, {sentence.start + std::max<Offset>(1, max_chars * 3 / 4), end});
    pieces.push_back({sentence.start, cut.value_or(end)});
    sentence.start = cut.value_or(end - overlap);
  }
  pieces.push_back(sentence);
  return pieces;
}

Ranges sentence_spans(TextView text, Offset max_chars) {
  Ranges pieces;
  for (const Range sentence : split_sentences(text)) {
    std::ranges::copy(chunk_long_span(text, sentence, max_chars), std::back_inserter(pieces));
  }
  return pieces;
}

}  // namespace velmora::nlp
