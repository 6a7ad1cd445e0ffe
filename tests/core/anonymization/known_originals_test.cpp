/*
 * Checks that originals already masked are found again in other text, despite blanks, case or
 * character width, but not inside longer words.
 */
#include "core/anonymization/known_originals.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(KnownOriginals, FindsPaddedAndFoldedFormsButNoFragments) {
  KnownOriginals originals;
  originals.add(U"王磊", U"[姓名1]");
  originals.add(U"Ann", U"[姓名2]");
  originals.add(U"华星", U"[机构1]");
  originals.add(U"华星科技", U"[机构2]");
  originals.add(U"138 0013 8000", U"[电话1]");
  // Where two originals start together the longer wins, so 华星科技 isn't read as 华星. Digits inside a
  // longer number and a name split by a tab don't count.
  const std::pair<TextView, TextView> cases[] = {
      {U"王　磊与华星科技、华星", U"[姓名1]与[机构2]、[机构1]"},
      {U"tel:１３８00138000, ANN", U"tel:[电话1], [姓名2]"},
      {U"Annex 9138001380001 王\t磊", U"Annex 9138001380001 王\t磊"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(to_utf8(apply_edits(text, originals.find(text))), to_utf8(expected));
  }
}

}  // namespace
}  // namespace velmora
