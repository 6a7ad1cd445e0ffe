#pragma once

#include "core/nlp/model.h"
#include "core/span.h"

namespace velmora::nlp {

struct Word : Range {
  WordClass word_class = WordClass::Noun;
};

// What the engine found in one text. The document's own tokens are its code points, so an entity needs no
// aligning and its offsets are those of the text.
struct NlpArtifacts {
  Spans entities;           // in the order found
  std::vector<Word> words;  // the model's segmentation, in order and not overlapping

  // Appends what `word` covers beyond the last one: the pieces of a long sentence can overlap.
  void add_word(Word word) {
    if (!words.empty()) word.start = std::max(word.start, words.back().end);
    if (!word.empty()) words.push_back(word);
  }

  // The word that holds `position`; between sentences, an empty one of punctuation.
  Word word_at(Offset position) const {
    const auto word = std::ranges::upper_bound(words, position, {}, &Word::end);
    if (word != words.end() && word->start <= position) return *word;
    return {{position, position}, WordClass::Punctuation};
  }
};

}  // namespace velmora::nlp
