// The numbers by which users know their records: R-20240315-0012 is the twelfth masking job of that local
// day. Pure but for the clock and the time zone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::records {

// What the records of both journals begin with.
struct RecordStamp {
  std::string id;
  double ts = 0;  // seconds since the epoch
  std::string public_id;

  friend bool operator==(const RecordStamp&, const RecordStamp&) = default;
};

// The local date as eight digits; today's for 0 and for a time that is no date.
std::string ymd_from_ts(double ts);

// The day sequence of `public_id`, if that is a number of the date `ymd` in the series `prefix` ("R-" or
// "S-"). Older numbers end in two hexadecimal digits, which are left aside.
std::optional<std::int64_t> day_sequence_from_public_id(std::string_view prefix, std::string_view public_id,
                                                        std::string_view ymd);

// Hands out the numbers of one day that follow the highest one in `existing`.
class DayNumbers {
public:
  DayNumbers(std::string_view prefix, std::string_view ymd, const std::vector<std::string>& existing);

  std::string next();

private:
  std::string stem_;
  std::int64_t last_ = 0;
  std::vector<std::string> taken_;  // trimmed, in upper case and sorted
};

bool lacks_public_id(const RecordStamp& record);

// The stored number, trimmed and in upper case, if it is one of the series, else the first number of the
// record's day.
std::string shown_public_id(std::string_view prefix, const RecordStamp& record);

}  // namespace velmora::records
