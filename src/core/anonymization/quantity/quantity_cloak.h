// Masks the digits of quantities: 3.5万元 becomes *.*万元. Text in square brackets, clause serials, dates and
// fixed phrases stay. Every result is as long as its text, and differs from it only in masked digits.
// Pure and thread-safe.
#pragma once

#include <functional>

#include "core/anonymization/quantity/unit_patterns.h"

namespace velmora::quantity {

constexpr char32_t DEFAULT_MASK_CHAR = U'*';

// What a masked text was made from: the source, and for a range of the text that holds no placeholder the
// same range there. The vetoes read the words around a number in the source, so that 一家[机构1] is still
// 一家香港私人有限责任公司 to them. Without it the text is its own source.
struct Source {
  TextView text;
  std::function<Range(Range)> range_of;
};

// For body text: every number that a unit word follows.
Text mask_unit_numbers(TextView text, char32_t mask_char = DEFAULT_MASK_CHAR,
                       const UnitPatterns& units = default_unit_patterns(), const Source& source = {});

// Whether the cell holds nothing but numbered placeholders and white space.
bool is_placeholder_only_cell_text(TextView text);

// Masks a cell that is one number and nothing else.
Text mask_pure_numeric_cell_text(TextView text, char32_t mask_char = DEFAULT_MASK_CHAR);

// For header and title cells, where a bare number stays readable.
Text mask_table_cell_unit_phrases_only(TextView text, char32_t mask_char = DEFAULT_MASK_CHAR,
                                       const UnitPatterns& units = default_unit_patterns(),
                                       const Source& source = {});

// For body cells, where a bare number is a quantity too.
Text mask_table_cell_quantities(TextView text, char32_t mask_char = DEFAULT_MASK_CHAR,
                                const UnitPatterns& units = default_unit_patterns(),
                                const Source& source = {});

}  // namespace velmora::quantity
