/*
 * Drives the whole main window as a user would, by clicks and keys, and checks the start-up, the
 * navigation, the settings and what survives a restart. WindowDriver finds controls by their
 * visible text or object name, and eventually() polls for changes that come after an event. Some
 * checks read the preference and model files as well, so a choice has to reach the disk and not
 * just the widgets.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFileIconProvider>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/dir_layout.h"
#include "gui/startup/launch_curtain.h"
#include "gui/window_driver.h"

namespace velmora::gui {
namespace {

using test::eventually;
using test::WindowDriver;
using ::testing::HasSubstr;

// The colour behind the menu's current entry, as it is painted.
QString current_entry_color(const WindowDriver& window) {
  // The colour comes from rendered pixels, so a style that is set but not painted does not pass.
  // QColor::name() gives lower-case digits, hence toUpper() before comparing with a literal such
  // as "#D7F7E7".
  return window.control("文档脱敏")->grab().toImage().pixelColor(20, 2).name().toUpper();
}

TEST(MainFrame, TheSplashGivesWayToTheFirstPage) {
  const WindowDriver window;
  EXPECT_TRUE(eventually([&] { return !window.frame().findChild<LaunchCurtain*>(); }));
  EXPECT_TRUE(window.shows("将文件拖到此处"));
  window.wait_for("仅按规则脱敏");
}

TEST(MainFrame, AppearanceAndLayoutSwitchLiveAndAreRemembered) {
  WindowDriver window;
  // Looks for the new menu and for the absence of the old one, since a live switch has to replace
  // the menu and not add a second.
  const auto is_green_with_top_menu = [&] {
    return current_entry_color(window) == "#D7F7E7" && window.find("topNav") && !window.find("sidebar");
  };
  window.click("设置");
  window.click("翡翠绿");
  window.click("顶部导航");
  EXPECT_TRUE(eventually(is_green_with_top_menu));

  window.restart();
  // There is no polling here: the stored choice must already be in effect when restart() returns.
  EXPECT_TRUE(is_green_with_top_menu());
  window.click("视图");
  window.click("侧边导航");
  EXPECT_TRUE(window.find("sidebar") && !window.find("topNav") && !window.find("menuPositionPopover"));
  EXPECT_EQ(load_navigation_layout(gui_preferences_path()), NavigationLayout::Sidebar);
}

TEST(MainFrame, PagesAndSettingsAreReachedByKeyboard) {
  const WindowDriver window;
  window.press(Qt::Key_2, Qt::ControlModifier);
  ASSERT_TRUE(eventually([&] { return window.find("sourceText"); }));
  window.press(Qt::Key_Comma, Qt::ControlModifier);
  ASSERT_TRUE(eventually([&] { return window.find("settingsDialog"); }));

  window.press(Qt::Key_Tab);
  window.press(Qt::Key_Left);
  window.press(Qt::Key_Up);
  EXPECT_TRUE(eventually([] { return get_active_mode().mode_id == "paper_violet"; }));
  EXPECT_TRUE(window.find("topNav"));
  window.press(Qt::Key_Escape);
  EXPECT_FALSE(window.find("settingsDialog"));
  // Closing the settings gives the focus back to the field that the page had, so that typing can
  // go on.
  EXPECT_EQ(window.frame().focusWidget(), window.find("sourceText"));
}

TEST(MainFrame, TheDeepThinkBoxShowsOnTheMaskingPagesAndReachesTheirJobs) {
  WindowDriver window;
  // The text page comes last on purpose: the steps after the loop need its sourceText field.
  const std::pair<const char*, bool> pages[] = {
      {"文档脱敏", true}, {"脱敏记录", false}, {"合同审核", false}, {"审核记录", false}, {"文本脱敏", true}};
  for (const auto& [page, shown] : pages) {
    window.click(page);
    EXPECT_EQ(window.find("deepThinkBox") != nullptr, shown) << page;
  }
  window.click("深度思考");
  window.find<QPlainTextEdit>("sourceText")->setPlainText("电话：13812345678");
  window.click("开始脱敏");
  window.wait_for("脱敏完成");
  EXPECT_EQ(member(read_json_object(resolve_writable_config_file("model_arbiter.json")).value(), "think"),
            true);

  // This replaces the whole preferences file behind the open window, and the restart makes the
  // window read it.
  write_file_atomically(gui_preferences_path(), R"({"show_deep_think": false})");
  window.restart();
  EXPECT_FALSE(window.find("deepThinkBox"));
}

TEST(MainFrame, StandardDialogsSpeakChinese) {
  const WindowDriver window;
  // Both strings come from Qt itself, so they are Chinese only if a translation for Qt's own texts
  // is installed.
  EXPECT_THAT(QMessageBox().addButton(QMessageBox::Cancel)->text().toStdString(), HasSubstr("取消"));
  EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), "文件夹");
}

TEST(MainFrame, AChoiceThatCannotBeSavedStillApplies) {
  // A directory in the place of the preferences file makes every attempt to save it fail. It has
  // to be there before the window starts.
  std::filesystem::create_directory(gui_preferences_path());
  const WindowDriver window;
  window.click("设置");
  window.click("顶部导航");
  EXPECT_TRUE(window.find("topNav"));
  // An assertion that stops the test, because first() may not be called on an empty list.
  ASSERT_TRUE(eventually([&] { return !window.dialog_texts().isEmpty(); }));
  EXPECT_THAT(window.dialog_texts().first().toStdString(), HasSubstr("设置未能保存"));
}

}  // namespace
}  // namespace velmora::gui
