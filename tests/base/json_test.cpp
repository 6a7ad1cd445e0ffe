/*
 * Checks the lenient conversions of JSON values and the refusal of bad input.
 */
#include "base/json.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Json, ConvertsValuesOfTheWrongType) {
  const Json falsy = Json::parse(R"([false, null, 0, 0.0, "", [], {}])");
  for (const Json& value : falsy) EXPECT_FALSE(truth_value(value)) << value;
  EXPECT_TRUE(truth_value("false"));
  EXPECT_EQ(integer_form(" 12 "), 12);
  EXPECT_EQ(integer_form(-2.9), -2);
  // 1e300 is far beyond 64 bits, so only the sign of the result is fixed here.
  EXPECT_GT(integer_form(1e300), 0);
  EXPECT_FALSE(integer_form("2.5"));
  EXPECT_EQ(real_form("2.5"), 2.5);
  EXPECT_EQ(text_form(member(7, "key")), "");
}

TEST(Json, RefusesMalformedAndBottomlessInput) {
  EXPECT_FALSE(parse_json(R"({"a":)"));
  // Well-formed, but nested 100,000 deep, which could exhaust the stack of a recursive parser.
  EXPECT_FALSE(parse_json(std::string(100000, '[') + std::string(100000, ']')));
}

}  // namespace
}  // namespace velmora
