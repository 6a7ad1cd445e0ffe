#include "gui/theme/style_sheet.h"

#include <gmock/gmock.h>

#include <QLabel>

namespace velmora::gui {
namespace {

TEST(StyleSheet, TokensAreFilledFromTheMode) {
  const TintMode& mode = get_mode("paper_emerald");
  EXPECT_EQ(
      fill_tokens("a: @primary; b: @primary_soft; c: @primary/0.2; d: @card_radius", mode).toStdString(),
      "a: #00A16B; b: #D7F7E7; c: rgba(0, 161, 107, 51); d: 12px");
  EXPECT_THROW(fill_tokens("color: @primery", mode), std::logic_error);
}

// Qt drops every rule from a syntax error onwards, so a rule after the last sheet shows that all were read.
TEST(StyleSheet, EverySheetParses) {
  const QString sheet = global_style_sheet(get_active_mode());
  ASSERT_FALSE(sheet.isEmpty());
  QLabel label;
  label.setStyleSheet(sheet + "QLabel { color: #123456; }");
  label.ensurePolished();
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor("#123456"));
}

}  // namespace
}  // namespace velmora::gui
