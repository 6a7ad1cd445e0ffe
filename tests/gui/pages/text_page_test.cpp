/*
 * Pastes text into the text masking page and follows the job through success, a killed or missing
 * worker, a closed window and an unwritable ledger. The shared helper pastes the same sample each
 * time, so the tests differ in what they do to the worker or the disk. Signals hold the worker
 * still where a job must be caught in progress.
 */
#include <gmock/gmock.h>

#include <QClipboard>
#include <QSignalSpy>
#include <QTableWidget>
#include <csignal>

#include "core/dir_layout.h"
#include "gui/window_driver.h"
#include "records/ledger_db.h"

namespace velmora::gui {
namespace {

using test::WindowDriver;

// With a no-break space, which must come back as it went in.
const QString SOURCE = "邮箱：lei@example.com\n如有\u00A0疑问，请写信至 lei@example.com";
// Equal values share one placeholder, yet both places count, which is why the success message says
// 2 while the table has one row.
const QString MASKED = "邮箱：[邮箱1]\n如有\u00A0疑问，请写信至 [邮箱1]";
const QString SUCCESS = "脱敏完成，共处理 2 处敏感信息";

void paste_and_start(const WindowDriver& window) {
  window.click("文本脱敏");
  QGuiApplication::clipboard()->setText(SOURCE);
  window.click("粘贴");
  window.press(Qt::Key_Return, Qt::ControlModifier);
}

int record_count() {
  return records::count_vadedar_records(records::ledger_path());
}

TEST(TextPage, PastedTextIsMaskedShownCopiedAndRecordedOnce) {
  const WindowDriver window;
  // The spy is connected before the job starts, so it would also catch a second announcement.
  const QSignalSpy recorded(&window.frame(), &MainFrame::jobRecorded);
  // Ticked before going to the text page, so the choice has to carry over to the job there.
  window.click("深度思考");
  paste_and_start(window);
  window.wait_for(SUCCESS);

  window.click("复制结果");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), MASKED.toStdString());
  const auto* table = window.find<QTableWidget>();
  ASSERT_TRUE(table && table->rowCount() == 1);
  EXPECT_EQ(table->item(0, 1)->text(), "lei@example.com");
  EXPECT_EQ(recorded.size(), 1);
  EXPECT_EQ(record_count(), 1);
  EXPECT_EQ(read_json_object(config_dir() / "model_arbiter.json").value().at("think"), true);
  EXPECT_TRUE(load_deep_think(gui_preferences_path()));
}

TEST(TextPage, AWorkerThatDiesFailsItsJobAndTheNextJobStartsAnother) {
  const WindowDriver window;
  window.signal_worker(SIGSTOP);
  paste_and_start(window);
  window.wait_for("正在分析");
  // SIGKILL also ends a stopped process, so the job cannot finish first.
  window.signal_worker(SIGKILL);
  window.wait_for("脱敏引擎意外退出");
  EXPECT_EQ(record_count(), 0);

  // The text is still in the field, and this start has to bring up a new worker.
  window.click("开始脱敏");
  window.wait_for(SUCCESS);
  EXPECT_FALSE(window.shows("意外退出"));
}

TEST(TextPage, ClosingTheWindowDropsTheRunningJob) {
  WindowDriver window;
  window.signal_worker(SIGSTOP);
  paste_and_start(window);
  window.wait_for("正在分析");
  window.restart();
  paste_and_start(window);
  window.wait_for(SUCCESS);
  // The job that was running when the window closed leaves no record; this one is from the second
  // window.
  EXPECT_EQ(record_count(), 1);
}

TEST(TextPage, AWorkerThatCannotStartIsReported) {
  const WindowDriver window({.program = "/no/such/program"});
  paste_and_start(window);
  window.wait_for("无法启动脱敏引擎");
  EXPECT_TRUE(window.control("开始脱敏")->isEnabled());
}

TEST(TextPage, AResultThatCannotBeRecordedIsShownWithAWarning) {
  // A directory at the ledger's path keeps the database from being opened, while the masking
  // itself can still succeed.
  std::filesystem::create_directory(records::ledger_path());
  const WindowDriver window;
  paste_and_start(window);
  window.wait_for(SUCCESS);
  EXPECT_TRUE(window.shows("未能写入脱敏记录"));
}

}  // namespace
}  // namespace velmora::gui
