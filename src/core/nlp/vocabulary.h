#pragma once

#include <cstdint>
#include <vector>

#include "base/files.h"
#include "base/text.h"

namespace velmora::nlp {

// The common Chinese words of up to four characters, and how often each occurs in some 60 million. The tagger
// goes astray around a name that it does not know (知微具备|相应); a word list does not. Thread-safe.
class Vocabulary {
public:
  // Reads "words.txt" of a model folder. Throws Error, naming the file, when that is missing or damaged.
  explicit Vocabulary(const Path& model_dir);

  // 0 for what is no word.
  int frequency(TextView word) const;

  // The word that holds `position` in the likeliest reading of its surroundings. An unknown name falls apart
  // into single characters.
  Range word_at(TextView text, Offset position) const;

private:
  struct Entry {
    std::uint64_t key = 0;  // 16 bits for each character
    int frequency = 0;
  };

  std::size_t slot_of(std::uint64_t key) const;

  // Open addressing, which loads several times faster than a std::unordered_map.
  std::vector<Entry> entries_;
};

}  // namespace velmora::nlp
