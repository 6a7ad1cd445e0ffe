/*
 * Takes files through the document masking page, from choosing or dropping them to the masked
 * copy, the table of replacements and the record in the ledger. The fixture writes its files to a
 * temporary folder and hands them to the real window. Refused, broken and cancelled files are
 * followed too, each with a check of what must not be left behind.
 */
#include <gmock/gmock.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <csignal>

#include "gui/window_driver.h"
#include "records/ledger_db.h"
#include "support/docx_builder.h"

namespace velmora::gui {
namespace {

using test::eventually;
using ::testing::HasSubstr;

class DocumentPageTest : public ::testing::Test {
protected:
  Path write(const std::string& name, const std::string& bytes) const {
    write_file_atomically(folder.path() / name, bytes);
    return folder.path() / name;
  }
  Path write_contract() const {
    return write("合同.docx", test::DocxBuilder(test::paragraph("邮箱：lei@example.com")).bytes());
  }
  // Tells whether the page took the drop at all. That is true even for a file it then refuses with
  // a reason, and false while a job is running.
  bool drop(const std::vector<Path>& files) const { return window.drop(window.find("dropZone"), files); }

  // Declared before the window and so destroyed after it, which keeps the files in place for as
  // long as the window lives.
  TemporaryFolder folder;
  test::WindowDriver window;
};

TEST_F(DocumentPageTest, APickedFileIsMaskedAnnouncedAndRecorded) {
  EXPECT_FALSE(window.control("开始脱敏")->isEnabled());
  // The answer must be ready before the click that opens the dialog.
  window.answer_file_dialog(write_contract());
  window.click("选择文件");
  EXPECT_TRUE(window.shows("合同.docx") && window.shows("B · Word 文档"));
  window.click("开始脱敏");
  window.wait_for("共处理 1 处敏感信息");

  const Path output = folder.path() / "合同_脱敏.docx";
  EXPECT_THAT(test::docx_part(read_file(output), "word/document.xml"), HasSubstr("[邮箱1]"));
  ASSERT_TRUE(window.find<QTableWidget>());
  EXPECT_EQ(window.find<QTableWidget>()->item(0, 3)->text(), "[邮箱1]");
  EXPECT_TRUE(eventually([&] { return window.find("exportDoneOverlay"); }));

  const auto history = records::load_history(records::ledger_path());
  ASSERT_EQ(history.size(), 1);
  EXPECT_EQ(history[0].kind, records::JobKind::Word);
  EXPECT_EQ(history[0].source_name, "合同.docx");
  EXPECT_EQ(history[0].output_path, output);
}

TEST_F(DocumentPageTest, ARefusedFileSaysWhyAndLeavesNothingSelected) {
  const Path contract = write_contract();
  const Path huge = write("huge.PDF", "");
  // One byte over the limit, 52428801 in all. The upper-case suffix also shows that the file is
  // turned away for its size and not for its type.
  std::filesystem::resize_file(huge, 50 * 1024 * 1024 + 1);
  const struct {
    std::vector<Path> files;
    QString reason;
  } cases[] = {
      {{write("表.xlsx", "x")}, "不支持该文件类型"},
      {{write("旧.doc", "x")}, "另存为 .docx"},
      {{huge}, "不能超过 50 MB"},
      {{folder.path() / "gone.docx"}, "找不到该文件"},
      {{contract, huge}, "一次只能处理一个文件"},
  };
  // Each round begins with a good file, which gives the refusal a selection to clear and shows
  // that the previous round's notice has gone.
  for (const auto& [files, reason] : cases) {
    SCOPED_TRACE(reason.toStdString());
    ASSERT_TRUE(drop({contract}));
    EXPECT_TRUE(window.control("开始脱敏")->isEnabled() && !window.find("failureNotice"));
    ASSERT_TRUE(drop(files));
    EXPECT_THAT(window.find<QLabel>("noticeBody")->text().toStdString(), HasSubstr(reason.toStdString()));
    EXPECT_FALSE(window.control("开始脱敏")->isEnabled());
  }
}

TEST_F(DocumentPageTest, ABrokenFileFailsWithoutARecord) {
  // The suffix is accepted, so the fault comes to light in the job and not when the file is
  // chosen.
  drop({write("坏.docx", "not a package")});
  window.click("开始脱敏");
  window.wait_for("脱敏失败");
  // The worker has to report the bad file itself; dying over it would show this other message.
  EXPECT_FALSE(window.shows("意外退出"));
  EXPECT_EQ(records::count_vadedar_records(records::ledger_path()), 0);
}

TEST_F(DocumentPageTest, CancellingWritesNothingAndSparesTheJobThatWaits) {
  // A stopped worker keeps the first job in progress for as long as the test needs.
  window.signal_worker(SIGSTOP);
  drop({write_contract()});
  window.click("开始脱敏");
  window.wait_for("正在分析");
  EXPECT_FALSE(drop({write_contract()}));

  window.click("文本脱敏");
  window.find<QPlainTextEdit>("sourceText")->setPlainText("本页以下无正文");
  window.click("开始脱敏");
  window.wait_for("正在等待上一个任务");
  window.click("文档脱敏");
  // The test never resumes the worker, so cancelling must itself clear the way for the waiting
  // text job, whose outcome is awaited next.
  window.click("取消");
  window.wait_for("未识别到敏感信息");

  EXPECT_TRUE(window.control("开始脱敏")->isEnabled() && !window.find("failureNotice"));
  EXPECT_FALSE(is_file(folder.path() / "合同_脱敏.docx"));
  // The one record belongs to the text job, which counts although it found nothing to mask.
  EXPECT_EQ(records::count_vadedar_records(records::ledger_path()), 1);
}

}  // namespace
}  // namespace velmora::gui
