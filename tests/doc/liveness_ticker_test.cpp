/*
 * Checks a progress ticker that reports a rising fraction while a blocking step runs, along with
 * the easing curve that levels off at 0.85.
 */
#include "doc/liveness_ticker.h"

#include <gmock/gmock.h>

#include <latch>

#include "base/error.h"

namespace velmora {
namespace {

TEST(LivenessTicker, EasesTowardsItsCeiling) {
  EXPECT_EQ(ease_out_fraction(0, 10), 0);
  EXPECT_NEAR(ease_out_fraction(10, 10), 0.8347, 1e-4);
  EXPECT_EQ(ease_out_fraction(100, 10), 0.85);
  EXPECT_EQ(ease_out_fraction(1, 0), 1);
}

TEST(LivenessTicker, RisesWhileTheStepBlocksWhateverTheCallbackThrows) {
  std::vector<double> reports;
  std::latch risen(1);
  const Progress progress = [&](double fraction, const std::string&) {
    reports.push_back(fraction);
    // Counts down on the second report alone, as a latch must not fall below zero. The step waits
    // for it, so the test hangs if a throwing callback ends the ticker.
    if (reports.size() == 2) risen.count_down();
    throw Error("no display");
  };
  const auto step = [&] {
    risen.wait();
    return 7;
  };
  EXPECT_EQ(run_with_liveness_ticker(progress, -5, 150, "", step, {0, 0.001}), 7);
  EXPECT_EQ(reports.front(), 0);
  EXPECT_LE(reports.back(), 0.84);
  // Finds neighbours that do not strictly rise, so a repeated fraction fails too.
  EXPECT_EQ(std::ranges::adjacent_find(reports, std::greater_equal()), reports.end());

  reports.clear();
  EXPECT_THROW(run_with_liveness_ticker(progress, 30, 30, "", [] { throw InputError("bad"); }), InputError);
  EXPECT_THAT(reports, testing::IsEmpty());
}

}  // namespace
}  // namespace velmora
