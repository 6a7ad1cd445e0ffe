/*
 * Checks that the mapping table takes its height from the rows it shows, and that filling it again
 * leaves nothing of the earlier content.
 */
#include "gui/widgets/substitution_grid.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "gui/theme/spacing_scale.h"
#include "gui/theme/style_sheet.h"

namespace velmora::gui {
namespace {

TEST(MappingTable, IsExactlyAsHighAsTheRowsThatItShows) {
  apply_appearance(DEFAULT_APPEARANCE_MODE_ID);
  struct Case {
    std::size_t rows;
    std::optional<int> limit;
    int shown;
  };
  for (const auto& [rows, limit, shown] :
       {Case{3, 8, 3}, {8, 8, 8}, {12, 8, 8}, {12, std::nullopt, 12}, {2, 0, 1}}) {
    const std::unique_ptr<QTableWidget> table(create_mapping_table());
    populate_mapping_table(table.get(), MappingDisplayRows(rows));
    sync_mapping_table_height(table.get(), limit);
    // Asks for no height at all, so the height that was synchronised has to prevail.
    table->resize(600, 0);
    table->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    EXPECT_EQ(table->viewport()->height(), shown * MAPPING_TABLE_ROW_HEIGHT);
    EXPECT_EQ(table->verticalScrollBar()->isVisible(), shown < static_cast<int>(rows));
  }
}

TEST(MappingTable, ASecondFillReplacesRowsAndColours) {
  const std::unique_ptr<QTableWidget> table(create_mapping_table());
  populate_mapping_table(table.get(), MappingDisplayRows(3, {"姓名"}));
  // The padded type is still recognised as an email, and the colour comes from the mode passed
  // here.
  populate_mapping_table(table.get(), {{" 邮箱 ", "a@b.cn", "[邮箱1]", 3}}, "paper_violet");
  ASSERT_EQ(table->rowCount(), 1);
  EXPECT_EQ(table->cellWidget(0, 0)->findChild<QLabel*>()->property("typeKind"), "email");
  EXPECT_EQ(table->item(0, 1)->text(), "a@b.cn");
  EXPECT_EQ(table->item(0, 3)->foreground().color(), QColor(get_mode("paper_violet").primary));
  EXPECT_EQ(table->item(0, 4)->text(), "3");
}

}  // namespace
}  // namespace velmora::gui
