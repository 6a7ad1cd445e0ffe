/*
 * Checks the text helpers one group at a time: slices that clamp, white space as the regex engine
 * sees it, lenient integer parsing, character folding and the decoding of bytes.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include "base/regex.h"

namespace velmora {
namespace {

TEST(Text, SlicesClampAtBothEnds) {
  // The emoji is a single char32_t, so the range {2, 3} covers 乙 alone. A begin past the end, as
  // in slice(text, 9, 12), gives an empty view.
  const TextView text = U"甲😀乙丙";
  EXPECT_EQ(left_of(text, {2, 3}, 40), U"甲😀");
  EXPECT_EQ(right_of(text, {2, 3}, 40), U"丙");
  EXPECT_EQ(slice(text, 3, 1), U"");
  EXPECT_EQ(slice(text, 9, 12), U"");
}

TEST(Text, TrimmingAndPatternsAgreeOnWhiteSpace) {
  const Regex space{UR"(\s)"};
  // Stops short of the surrogates, which start at 0xD800.
  for (char32_t c = 0; c < 0xD800; ++c) ASSERT_EQ(is_space(c), space.matches(Text(1, c))) << std::uint32_t{c};
}

TEST(Text, IntegersSaturateAndTakeAnyDigits) {
  EXPECT_EQ(parse_integer(U" -１2 "), -12);
  EXPECT_EQ(parse_integer(U"99999999999999999999"), INT64_MAX);
  for (const TextView text : {U"", U"-", U"1.5", U"1 2"}) EXPECT_FALSE(parse_integer(text));
}

TEST(Text, TraditionalCharactersFoldOneForOne) {
  EXPECT_EQ(to_simplified(U"臺北市信義區松仁路100號5樓，電話：02-2712"),
            U"台北市信义区松仁路100号5楼，电话：02-2712");
  EXPECT_EQ(to_simplified(U"乙方於銀行開立帳戶，其後"), U"乙方于银行开立帐户，其后");
  // A character that simplified texts write as well stays as it is there, and where the transform misreads
  // it.
  EXPECT_EQ(to_simplified(U"於某与台灣公司签订合同，双方各自承担费用"),
            U"於某与台湾公司签订合同，双方各自承担费用");
  EXPECT_EQ(to_simplified(U"足球俱樂部"), U"足球俱乐部");
  for (const TextView kept : {U"北京市朝阳区建国路88号", U"Ｔel 😀\n后"}) EXPECT_EQ(to_simplified(kept), kept);
}

TEST(Text, IllFormedBytesAreReplacedOrRefused) {
  // Searching from index 1 demands nothing but U+FFFD after the "a", without fixing how many
  // replacements are written.
  EXPECT_EQ(from_utf8("a\xED\xA0\x80\xFF").find_first_not_of(U'\uFFFD', 1), Text::npos);
  EXPECT_EQ(to_utf8(from_utf8("合同😀")), "合同😀");
  EXPECT_EQ(decode("\xBA\xCF\xCD\xAC", "GB18030"), U"合同");
  EXPECT_FALSE(decode("\xBA\xCF\xCD\xAC", "UTF-8"));
  EXPECT_FALSE(decode("a\xE5\x90", "UTF-8"));
}

}  // namespace
}  // namespace velmora
