/*
 * Checks that three numbers name a real day; the slash form is split and tried in both day and
 * month orders.
 */
#include "core/anonymization/rules/temporal/calendar.h"

#include <chrono>

namespace velmora::rules {

bool calendar_ymd_ok(std::int64_t year, std::int64_t month, std::int64_t day) {
  // The chrono types wrap around beyond their ranges.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  return (std::chrono::year(int(year)) / int(month) / int(day)).ok();
}

bool bare_slash_calendar_triplet_is_valid(TextView frag) {
  const Text triplet = compact(frag);
  const auto pieces = split(triplet, U"/／");
  if (pieces.size() != 3) return false;
  // A piece that cannot be read becomes 0, which the range checks refuse.
  const auto number = [&](std::size_t index) { return parse_integer(pieces[index]).value_or(0); };
  const std::int64_t year = number(2);
  if (year < 1900 || year > 2099) return false;
  // 31/12/2024 passes as day first, 12/31/2024 as month first.
  return calendar_ymd_ok(year, number(1), number(0)) || calendar_ymd_ok(year, number(0), number(1));
}

}  // namespace velmora::rules
