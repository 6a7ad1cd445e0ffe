// The patterns that find quantities. Each has the groups `num` and `unit`, or `num1`, `num2` and `unit`.
#pragma once

#include <deque>
#include <vector>

#include "base/regex.h"

namespace velmora::quantity {

// The patterns over one list of unit words, in any case. Each compiles once, so make one and keep it.
class UnitPatterns {
public:
  // Throws std::invalid_argument when `unit_words` holds no word.
  explicit UnitPatterns(const std::vector<TextView>& unit_words);

  const Regex range_repeated_unit_re;  // 5年至10年
  const Regex range_re;                // 5至10年
  const Regex unit_re;                 // 10年

private:
  explicit UnitPatterns(const Text& unit);
};

const UnitPatterns& default_unit_patterns();

// A pattern for one fixed unit, which need not run on a text without that unit.
struct CompoundPattern {
  CompoundPattern(TextView unit, TextView pattern) : unit(unit), pattern(pattern) {}

  TextView unit;
  Regex pattern;
};

// 3至5个工作日, 3人天-5人天; in the order in which they are tried.
const std::deque<CompoundPattern>& compound_range_patterns();
// 3个自然月, 12个月内, 2方 but not 2方案; likewise.
const std::deque<CompoundPattern>& compound_unit_patterns();

}  // namespace velmora::quantity
