/*
 * Keeps a set of words and finds them by lookup at shrinking lengths, starting no higher than the
 * longest word.
 */
#include "core/anonymization/recognizers/lexicon.h"

namespace velmora::recognizers {

Lexicon::Lexicon(std::initializer_list<TextView> lists) {
  for (const TextView list : lists) {
    for (const TextView word : split(list, U" \n")) {
      if (!word.empty()) words_.insert(word);
      longest_ = std::max(longest_, length(word));
    }
  }
}

Offset Lexicon::prefix_of(TextView text) const {
  // Counting down makes the first hit the longest word; 0 means none.
  Offset size = std::min(longest_, length(text));
  while (size > 0 && !contains(after(text, 0, size))) --size;
  return size;
}

Offset Lexicon::suffix_of(TextView text) const {
  Offset size = std::min(longest_, length(text));
  while (size > 0 && !contains(before(text, length(text), size))) --size;
  return size;
}

bool Lexicon::spells(TextView text) const {
  // reached[i] tells whether the first i characters divide into words, so an empty text passes.
  // With 年 and 月 in the set, 年月 sets reached[1], then reached[2].
  std::vector<bool> reached(text.size() + 1);
  reached[0] = true;
  for (Offset start = 0; start < length(text); ++start) {
    for (Offset size = 1; reached[start] && size <= std::min(longest_, length(text) - start); ++size) {
      if (contains(after(text, start, size))) reached[start + size] = true;
    }
  }
  return reached.back();
}

}  // namespace velmora::recognizers
