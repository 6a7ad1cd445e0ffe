#pragma once

#include <initializer_list>
#include <unordered_set>

#include "base/text.h"

namespace velmora::recognizers {

// A set of words that can be looked for at a position. It views the lists that it is made from, which are
// words parted by blanks or line feeds.
class Lexicon {
public:
  Lexicon(std::initializer_list<TextView> lists);

  bool contains(TextView word) const { return words_.contains(word); }
  // The length of the longest word that `text` begins with, or ends with; 0 when there is none.
  Offset prefix_of(TextView text) const;
  Offset suffix_of(TextView text) const;
  // Whether `text` is nothing but words of the set, one after the other.
  bool spells(TextView text) const;

private:
  std::unordered_set<TextView> words_;
  Offset longest_ = 0;
};

}  // namespace velmora::recognizers
