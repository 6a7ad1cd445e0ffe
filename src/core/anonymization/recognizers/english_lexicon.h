#pragma once

#include <unordered_set>

#include "base/files.h"
#include "base/text.h"

namespace velmora::recognizers {

// The folder of a model store ("adv_util") that holds the English word lists, and that of this installation.
Path english_lexicon_dir(const Path& model_store);
Path english_lexicon_dir();

// The word lists of the English recognizers, in lower case.
class EnglishLexicon {
public:
  // Throws Error, naming the file, when one is missing or empty.
  explicit EnglishLexicon(const Path& folder);

  // Whether `word` is in the dictionary as something other than a name.
  bool is_common_word(TextView word) const;

  std::unordered_set<Text> given_names;
  std::unordered_set<Text> pinyin_surnames;
  std::unordered_set<Text> places;
  std::unordered_set<Text> contract_words;  // capitalised in contracts, and no names: Seller, Agreement

private:
  std::string common_words_;  // sorted lines, searched where they lie
};

}  // namespace velmora::recognizers
