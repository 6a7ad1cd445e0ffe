/*
 * Takes a real installation through a failed set-up, a repaired one and a first redaction, then
 * starts it once more.
 */
#include <gtest/gtest.h>

#include <QClipboard>

#include "gui/window_driver.h"
#include "support/installation.h"

namespace velmora::gui {
namespace {

TEST(FirstRun, ADamagedArchiveHoldsTheWindowBackUntilARetrySucceeds) {
  const test::Installation installation;
  const Path archive = installation.app_root() / "hanlp_mtl.zip";
  const std::string good = read_file(archive);
  // Cutting the archive in half keeps the file in place, so the set-up has to notice the damage
  // rather than a missing file.
  resize_file(archive, good.size() / 2);

  test::WindowDriver window({.program = installation.program(), .arguments = {"--worker"}});
  EXPECT_TRUE(window.shows("中文识别组件的安装包未通过校验"));
  window.click("退 出");
  EXPECT_FALSE(window.frame().isVisible());

  window.restart();
  write_file_atomically(archive, good);
  window.press(Qt::Key_Return);
  ASSERT_TRUE(test::eventually([&] { return !window.find("bootstrapPage"); }));
  window.click("文本脱敏");
  QGuiApplication::clipboard()->setText("联系人：王建国");
  window.click("粘贴");
  window.press(Qt::Key_Return, Qt::ControlModifier);
  window.wait_for("脱敏完成，共处理 1 处敏感信息");

  // With the archive gone, a restart without the set-up page shows that the archive is no longer
  // needed once installed.
  remove(archive);
  window.restart();
  EXPECT_FALSE(window.find("bootstrapPage"));
}

}  // namespace
}  // namespace velmora::gui
