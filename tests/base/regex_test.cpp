/*
 * Checks anchoring, groups, replacement and errors of the regex wrapper.
 */
#include "base/regex.h"

#include <gtest/gtest.h>

#include "base/error.h"

namespace velmora {
namespace {

TEST(Regex, AnchorsAsAsked) {
  const Regex regex{UR"(\u4e00|一二)"};
  EXPECT_EQ(regex.search(U"😀一二").range(), (Range{1, 2}));
  EXPECT_FALSE(regex.match(U"😀一二"));
  EXPECT_TRUE(regex.match(U"😀一二", 1));
  EXPECT_TRUE(regex.full_match(U"一二"));
  EXPECT_FALSE(regex.full_match(U"一二\n"));
}

TEST(Regex, ReportsGroupsThatTookNoPart) {
  const Regex regex{UR"((?P<sign>-)?(?P<number>\d+)(元)?)"};
  const Match match = regex.search(U"共１2件");
  EXPECT_EQ(match.text(U"number"), U"１2");
  EXPECT_FALSE(match.has(U"sign"));
  EXPECT_FALSE(match.has(3));
}

TEST(Regex, StepsOverEmptyMatches) {
  // Matches are empty before a, x itself, empty before b, and empty at the end.
  EXPECT_EQ(Regex(U"x*").replace(U"axb", U"-"), U"-a--b-");
}

TEST(Regex, ALimitIsAnErrorAndNotAMiss) {
  EXPECT_THROW(Regex(U"^(?:a+)+$").search(Text(64, U'a') + U"b"), Error);
  EXPECT_THROW(Regex(U"(").search(U""), std::logic_error);
}

}  // namespace
}  // namespace velmora
