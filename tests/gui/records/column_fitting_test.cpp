/*
 * Checks with plain numbers how table columns share the available width, either beside a document
 * column or by weight.
 */
#include "gui/records/column_fitting.h"

#include <gtest/gtest.h>

namespace velmora::gui {
namespace {

using Widths = std::vector<int>;

// At 600 the columns lack 60 and give it up in proportion to their slack of 100 and 20, so 50 and
// 10. The document column shrinks from 260 to 180 only after that; at 0 the total stays 460.
TEST(ColumnFitting, SpareRoomGoesBeforeTheDocumentsAndBothBeforeScrolling) {
  const std::vector<std::pair<int, Widths>> cases{{1000, {600, 200, 200}},
                                                  {660, {260, 200, 200}},
                                                  {600, {260, 150, 190}},
                                                  {500, {220, 100, 180}},
                                                  {0, {180, 100, 180}}};
  for (const auto& [available, widths] : cases) {
    EXPECT_EQ(widths_beside_document({{200, 100}, {200, 180}}, available), widths);
  }
}

// The last column takes the rest: 1001 gives 500 and 501. Zero weights count as 1. With four equal
// weights in 6, 1.5 rounds to 2 three times and the last still gets 1, so the sum may exceed the
// width.
TEST(ColumnFitting, WeightsRoundHalvesToEvenAndNeverGiveNothing) {
  EXPECT_EQ(widths_by_weight({1, 1}, 1001), (Widths{500, 501}));
  EXPECT_EQ(widths_by_weight({0, 0, 3}, 500), (Widths{100, 100, 300}));
  EXPECT_EQ(widths_by_weight({1, 1, 1, 1}, 6), (Widths{2, 2, 2, 1}));
}

}  // namespace
}  // namespace velmora::gui
