/*
 * Checks the settings dialog, the menu position popover and the snippet banner over one shared
 * window. Their places are compared with fixed coordinates that follow from the window's width of
 * 901. Slides and resizes take time, so the tests run the event loop until the expected state is
 * reached.
 */
#include <gmock/gmock.h>

#include <QMainWindow>
#include <QSignalSpy>

#include "gui/waiting.h"
#include "gui/widgets/menu_position_popover.h"
#include "gui/widgets/settings_dialog.h"
#include "gui/widgets/snippet_banner.h"

namespace velmora::gui {
namespace {

using test::eventually;

class Flyouts : public ::testing::Test {
protected:
  Flyouts() {
    window.setCentralWidget(content);
    window.resize(901, 600);
    window.show();
  }

  QMainWindow window;
  QWidget* content = new QWidget;
};

TEST_F(Flyouts, SettingsCoverTheContentUntilTheyAreAnswered) {
  SettingsDialog dialog(new QWidget(content), "wine_rose", NavigationLayout::Sidebar);
  const QSignalSpy finished(&dialog, &Overlay::finished);
  EXPECT_TRUE(dialog.findChildren<ThemeOptionCard*>().last()->selected());

  // Runs inside the event loop of exec, where the dialog has to follow the window's new size
  // before Escape closes it with 0.
  QTimer::singleShot(0, [&] {
    window.resize(1000, 700);
    EXPECT_TRUE(eventually([&] { return dialog.size() == QSize(1000, 700); }));
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.exec(), 0);
  // The same dialog is run again, and each run must emit finished once.
  QTimer::singleShot(0, &dialog, &Overlay::accept);
  EXPECT_EQ(dialog.exec(), 1);
  EXPECT_EQ(finished.size(), 2);
}

TEST_F(Flyouts, PopoverRestsBesideItsAnchorAndInsideTheWindow) {
  QWidget anchor(content);
  MenuPositionPopover popover(&window);
  const auto rests_at = [&](QPoint anchor_position, bool above, const std::function<QPoint()>& expected) {
    anchor.setGeometry({anchor_position, QSize(60, 30)});
    popover.popup_near(&anchor, above);
    // The expected place is computed anew at each check, because it may depend on the popover's
    // current height.
    return eventually([&] { return popover.pos() == content->mapToGlobal(expected()); });
  };
  // The gap to the anchor is 4 pixels: above it the popover ends at 400 - 4 = 396, below it starts
  // at 100 + 30 + 4 = 134. The last anchor is too near the corner, so the popover, 288 wide, is
  // held 8 pixels inside the edges.
  EXPECT_TRUE(rests_at({100, 400}, true, [&] { return QPoint(100, 396 - popover.height()); }));
  EXPECT_TRUE(rests_at({100, 100}, false, [] { return QPoint(100, 134); }));
  EXPECT_TRUE(rests_at({830, 10}, true, [] { return QPoint(901 - 8 - 288, 8); }));
}

TEST_F(Flyouts, BannerExpiresAlsoWhenItIsMovedDuringTheSlide) {
  SnippetBanner banner(content);
  const QSignalSpy dismissed(&banner, &SnippetBanner::dismissed);
  banner.show_success(" 脱敏完成 ");
  ASSERT_TRUE(eventually([&] { return banner.isVisible(); }));
  // The move comes while the banner may still be sliding in, and must not keep it from arriving or
  // from expiring later.
  banner.reposition();
  EXPECT_TRUE(eventually([&] { return banner.pos() == QPoint(240, 24); }));
  EXPECT_TRUE(eventually([&] { return dismissed.size() == 1; }));
  EXPECT_TRUE(banner.isHidden());
}

}  // namespace
}  // namespace velmora::gui
