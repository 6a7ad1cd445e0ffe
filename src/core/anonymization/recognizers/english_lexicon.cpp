#include "core/anonymization/recognizers/english_lexicon.h"

#include "base/error.h"
#include "core/dir_layout.h"

namespace velmora::recognizers {
namespace {

// Entries are parted by commas and line ends.
std::unordered_set<Text> read_word_list(const Path& file) {
  const Text content = from_utf8(is_file(file) ? read_file(file) : "");
  std::unordered_set<Text> words;
  for (const TextView entry : split(content, U",\n")) {
    if (!trim(entry).empty()) words.insert(to_lower(trim(entry)));
  }
  if (words.empty()) throw Error("英文词表缺失或已损坏：" + path_to_utf8(file));
  return words;
}

}  // namespace

Path english_lexicon_dir(const Path& model_store) {
  return model_store / "en" / "spacy_en";
}

Path english_lexicon_dir() {
  return english_lexicon_dir(resolve_adv_util_dir(executable_dir()));
}

EnglishLexicon::EnglishLexicon(const Path& folder)
    : given_names(read_word_list(folder / "given_names.txt")),
      pinyin_surnames(read_word_list(folder / "pinyin_surnames.txt")),
      places(read_word_list(folder / "places.txt")),
      contract_words(read_word_list(folder / "contract_words.txt")) {}

}  // namespace velmora::recognizers
