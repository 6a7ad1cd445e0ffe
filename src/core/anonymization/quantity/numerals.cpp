#include "core/anonymization/quantity/numerals.h"

namespace velmora::quantity {
namespace {

constexpr TextView COMPARATOR =
    UR"((?:不少于|至少|不低于|不超过|至多|不高于|up\s+to|at\s+least|no\s+more\s+than|no\s+less\s+than|)"
    UR"(minimum|maximum|[≥≤><]=?)?)";
constexpr TextView NUMERIC_SIGN_PREFIX = UR"([+\-−－]?)";
// A run of digits is tried only from its start, and a grouped number is bounded: an endless number costs no
// more than its length.
constexpr TextView WHOLE_NUMBER = UR"((?:\d{1,3}(?:,\d{3}){1,12}+|(?<!\d)\d++))";
constexpr TextView DECIMAL_FRAC = UR"((?:[.．]\d++)?+)";

}  // namespace

Text cn_numeral() {
  return concat(U"[", CN_NUMERAL_UNIT_CHARS, U"]");
}

Text cn_numeral_literal() {
  return concat(cn_numeral(), U"{1,6}");
}

Text numeric_literal() {
  return concat(COMPARATOR, NUMERIC_SIGN_PREFIX, U"(?:", WHOLE_NUMBER, DECIMAL_FRAC, U"|",
                cn_numeral_literal(), U")");
}

bool is_maskable_numeral_char(char32_t c) {
  return is_digit(c) || is_one_of(c, CN_NUMERAL_UNIT_CHARS);
}

void mask_digits_in_number(Text& text, Range number, char32_t mask_char) {
  std::replace_if(text.begin() + number.start, text.begin() + number.end, is_maskable_numeral_char,
                  mask_char);
}

}  // namespace velmora::quantity
