/*
 * Loads the English word lists on construction and then answers from memory. Four lists become
 * hash sets of trimmed, lower-cased entries; the dictionary stays one string, binary-searched in
 * place, so its file must already be sorted by UTF-8 bytes.
 */
#include "core/anonymization/recognizers/english_lexicon.h"

#include "base/error.h"
#include "core/dir_layout.h"

namespace velmora::recognizers {
namespace {

std::string read_list_file(const Path& file) {
  std::string content = is_file(file) ? read_file(file) : "";
  // A missing file reads as empty and fails here too. is_common_word needs the final newline to
  // find the end of the last line.
  if (!content.ends_with('\n')) throw Error("英文词表缺失或已损坏：" + path_to_utf8(file));
  return content;
}

// Entries are parted by commas and line ends.
std::unordered_set<Text> read_word_list(const Path& file) {
  const Text content = from_utf8(read_list_file(file));
  std::unordered_set<Text> words;
  for (const TextView entry : split(content, U",\n")) {
    if (!trim(entry).empty()) words.insert(to_lower(trim(entry)));
  }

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
      contract_words(read_word_list(folder / "contract_words.txt")),
      common_words_(read_list_file(folder / "common_words.txt")) {}

bool EnglishLexicon::is_common_word(TextView word) const {
  const std::string wanted = to_utf8(word);
  for (std::string_view lines = common_words_; !lines.empty();) {
    // Every remaining slice ends in a newline, so one is found at or after the middle. With the
    // lines an, be, cat (10 bytes), the search from 5 picks be; a wanted cat leaves only the last
    // line.
    const std::size_t end = lines.find('\n', lines.size() / 2);
    const std::size_t start = lines.substr(0, end).rfind('\n') + 1;
    const std::string_view line = lines.substr(start, end - start);
    if (line == wanted) return true;
    lines = wanted < line ? lines.substr(0, start) : lines.substr(end + 1);
  }
  return false;
}

}  // namespace velmora::recognizers
