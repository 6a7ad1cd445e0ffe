/*
 * Checks how the next public number of a day is derived from those in use, and which number a
 * record shows when it has no usable one of its own.
 */
#include "records/public_ids.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>

namespace velmora::records {
namespace {

TEST(PublicIds, TheNextNumberFollowsTheHighestOfItsDayAndSeries) {
  // Case and outer blanks are ignored, and other days and prefixes do not count. Four digits are a
  // minimum: 9999 is followed by 10000. Thirty nines are too large to count on from, so that entry
  // is passed over.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "R-20240315-0001"},
      {{"R-20240315-0001", " r-20240315-0007 ", "R-20240316-0099", "S-20240315-0050", "R-x"},
       "R-20240315-0008"},
      {{"R-20240315-0003ab"}, "R-20240315-0004"},
      {{"R-20240315-0004-AB"}, "R-20240315-0005"},
      {{"R-20240315-9999"}, "R-20240315-10000"},
      {{"R-20240315-123456"}, "R-20240315-1235"},
      {{"R-20240315-99999", "R-20240315-100000"}, "R-20240315-100001"},
      {{"R-20240315-" + std::string(30, '9')}, "R-20240315-0001"},
  };
  for (const auto& [existing, expected] : cases)
    EXPECT_EQ(DayNumbers("R-", "20240315", existing).next(), expected);
}

TEST(PublicIds, ARecordWithoutANumberShowsTheFirstOfItsLocalDay) {
  const double ts = QDateTime(QDate(2024, 3, 15), QTime(23, 59)).toSecsSinceEpoch();
  EXPECT_EQ(shown_public_id("R-", {"a", ts, " r-20240101-0002 "}), "R-20240101-0002");
  EXPECT_EQ(shown_public_id("R-", {"a", ts, "S-20240101-0002"}), "R-20240315-0001");
  // The strings are compared, so a fallback to 1970 would fail.
  for (const double no_date : {0.0, 1e300, std::nan("")}) EXPECT_GT(ymd_from_ts(no_date), "2024");
}

}  // namespace
}  // namespace velmora::records
