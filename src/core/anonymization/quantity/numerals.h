// What counts as a number in a quantity, and how one is masked.
#pragma once

#include "base/text.h"

namespace velmora::quantity {

// 万 and 亿 are unit words, not numerals.
constexpr TextView CN_NUMERAL_UNIT_CHARS = U"零〇一二三四五六七八九十两兩壹贰叁肆伍陆柒捌玖拾佰仟廿卅百";

// A pattern for the place of a clause's or an item's number.
constexpr TextView LINE_START = UR"((?:^|[\n\r])[^\S\n\r]*+)";

// Patterns, none of which captures: one Chinese numeral; one to six; a number with its comparator and sign,
// such as 不少于1,200.5, -5 or 三十.
Text cn_numeral();
Text cn_numeral_literal();
Text numeric_literal();

bool is_maskable_numeral_char(char32_t c);

// Masks the digits and numerals in `number`, one for one. Comparators, signs, points and commas stay.
void mask_digits_in_number(Text& text, Range number, char32_t mask_char);

}  // namespace velmora::quantity
