// A numeral often stands before a unit word without measuring anything: 三方, 第二届, 一次性, 7×24小时. A
// veto knows one such case. One that cannot find its context says no, so in doubt the number is masked.
#pragma once

#include "base/text.h"

namespace velmora::quantity {

// Near these, a list of months describes the weather.
constexpr TextView CLIMATE_WORDS[] = {U"夏季", U"冬季", U"气候", U"月间"};

// A number and its unit in `segment`, where what earlier stages masked already shows the mask character.
struct Candidate : Range {
  TextView segment;
  TextView num;  // with its comparator and sign
  TextView unit;
};

bool is_not_quantity(const Candidate& candidate);

// 监禁5至10年, for a range that begins at `start`.
bool is_cn_prison_term_year_range_not_quantity(TextView segment, Offset start, TextView unit);

}  // namespace velmora::quantity
