/*
 * Works through the masking records in the real window, and once in a browser window of its own:
 * search, filter, pages, the mapping sheet, export and deletion. The fixture's store() replaces
 * the ledger's contents with numbered jobs that share one mapping, and most tests call it before
 * opening the window. Harder cases stop the worker, remove files, lock the database or make it
 * refuse a deletion, to see that the window stays usable and no data is lost.
 */
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <csignal>

#include "base/qt_text.h"
#include "gui/records/history_browser.h"
#include "gui/records/records_window.h"

namespace velmora::gui {
namespace {

using records::JobKind;
using records::ledger_path;
using test::eventually;
using test::RecordsWindow;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class MaskingRecords : public ::testing::Test {
protected:
  // The jobs are "0", "1" and so on, from the newest. The first has an output file, and the second is a text.
  void store(int count, const std::vector<std::string>& names = {}) {
    write_file_atomically(output, "masked");
    std::vector<records::VadedarHistoryRecord> jobs;
    for (int index = 0; index < count; ++index) {
      // Each job is a second older than the one before, so the ids come in the order of display.
      jobs.push_back({{std::to_string(index), 1.7e9 - index},
                      index == 1 ? JobKind::Text : JobKind::Word,
                      index < std::ssize(names) ? names[index] : "合同.docx",
                      index == 0 ? output : folder.path() / "gone.docx",
                      "zh",
                      mapping});
    }
    records::save_history(ledger_path(), jobs);
  }

  const TemporaryFolder folder;
  const Path output = folder.path() / "合同_脱敏.docx";
  // Two rows of one type with 2 and 3 places, shown as 1 type and 5 places. The markup in the
  // second name must appear as typed.
  records::MappingRows mapping{{U"[姓名1]", U"王磊", U"2"}, {U"[姓名2]", U"<b>李娜</b>", U"3"}};
};

TEST_F(MaskingRecords, AreSearchedFilteredAndPaged) {
  store(25, {"预付30%.docx", "文本_甲", "预付300.docx", "文本乙甲.docx"});
  const RecordsWindow window("脱敏记录");
  EXPECT_EQ(window.ids().size(), 20U);
  EXPECT_EQ(window.table()->item(0, 3)->text(), "1 类 / 5 处");
  // Pages hold 20 rows, so 5 of the 25 are left for the second.
  window.reloading([&] { window.click("下一页"); });
  EXPECT_THAT(window.ids(), ElementsAre("20", "21", "22", "23", "24"));

  // The percent sign is an ordinary character here: as a wildcard it would also find "预付300.docx".
  // The same goes for the underscore below, which must not match "文本乙甲.docx".
  window.search("30%");
  EXPECT_THAT(window.ids(), ElementsAre("0"));
  EXPECT_TRUE(window.shows("共 25 条记录（显示 1 条）"));
  window.search(" 文本_");
  EXPECT_THAT(window.ids(), ElementsAre("1"));
  // Filter and search apply together, and the one match is a text job.
  window.filter("文档脱敏");
  EXPECT_TRUE(window.shows("没有匹配的记录"));
  window.search("文本");
  EXPECT_THAT(window.ids(), ElementsAre("3"));

  // Fetched while the page is on show and used after the window has moved to another page.
  auto* panel = window.find<RecordsPanel>();
  const auto* table = window.table();
  window.click("文本脱敏");
  QSignalSpy reloaded(panel, &RecordsPanel::reloaded);
  panel->reset_search_state();
  panel->findChild<QComboBox*>("recordsTypeFilter")->setCurrentText("文本脱敏");
  ASSERT_TRUE(eventually([&] { return !reloaded.isEmpty(); }));
  EXPECT_EQ(table->rowCount(), 1) << "the filter of a hidden page applies too";
  window.click("脱敏记录");
  // Coming back shows all 25 jobs on two pages again, so the filter set meanwhile is gone.
  window.wait_for("第 1 / 2 页");
}

TEST_F(MaskingRecords, ShowAJobThatFinishesMeanwhile) {
  const RecordsWindow window("脱敏记录");
  EXPECT_TRUE(window.shows("完成脱敏后会显示在这里"));
  window.click("文本脱敏");
  window.find<QPlainTextEdit>("sourceText")->setPlainText("邮箱：lei@example.com");
  // Keeps the job from ending before the records page is open.
  window.signal_worker(SIGSTOP);
  window.click("开始脱敏");
  window.click("脱敏记录");
  // Waits for the page's own load, which leaves the end of the job as the cause of the new row.
  window.reloading([] {});
  window.signal_worker(SIGCONT);
  window.wait_for("共 1 条记录");
}

TEST_F(MaskingRecords, ADoubleClickOpensTheSheetAndTheUsualWaysCloseIt) {
  store(12);
  const RecordsWindow window("脱敏记录");
  QWindow* screen = window.frame().windowHandle();
  // Measured once with no sheet open. The same point opens the sheet and, with the sheet open,
  // lies outside its panel.
  const QPoint beside = window.point_of(0, 0);
  const std::vector<std::function<void()>> closers{
      [&] { window.press(Qt::Key_Escape); }, [&] { window.click("关闭"); }, [&] { window.click("关闭详情"); },
      [&] { QTest::mouseClick(screen, Qt::LeftButton, {}, beside); }, [&] { window.click("文档脱敏"); }};
  for (const auto& close : closers) {
    QTest::mouseDClick(screen, Qt::LeftButton, {}, beside);
    const QWidget* panel = window.find("sideSheetPanel");
    ASSERT_TRUE(panel);
    // Waits until the panel has slid in completely, so that the closing clicks find their buttons
    // in place.
    ASSERT_TRUE(eventually(
        [&] { return !panel->isVisible() || panel->geometry().right() < window.sheet()->width(); }));
    ASSERT_TRUE(window.sheet());
    window.wait_for("5 处");
    close();
    EXPECT_TRUE(eventually([&] { return !window.sheet(); }));
  }
}

TEST_F(MaskingRecords, ALongSheetScrollsToItsEndAndFollowsTheAppearance) {
  // These rows carry no count and stand for one place each: 500 and the 5 from the fixture make
  // 505.
  for (int number = 1; number <= 500; ++number) {
    mapping.push_back(
        {from_qstring(QString("[邮箱%1]").arg(number)), from_qstring(QString("%1@b.cn").arg(number))});
  }
  store(1, {"<b>合同</b>.docx"});
  const RecordsWindow window("脱敏记录");
  window.click("查看映射");
  window.wait_for("505 处");
  window.click("设置");
  window.click("紫罗兰");
  window.press(Qt::Key_Escape);
  // The change of appearance builds the sheet's content anew; a single table means that the old
  // one has gone.
  ASSERT_TRUE(eventually([&] { return window.sheet()->findChildren<QTableWidget*>().size() == 1; }));

  auto* table = window.sheet()->findChild<QTableWidget*>();
  ASSERT_TRUE(eventually([&] { return table->isVisible(); }));
  EXPECT_EQ(table->item(0, 3)->foreground().color(), QColor(get_mode("paper_violet").primary));
  table->scrollToBottom();
  // The last of 502 rows, looked up after scrolling to it.
  ASSERT_TRUE(table->cellWidget(501, 0));
  EXPECT_EQ(table->cellWidget(501, 0)->findChild<QLabel*>()->text(), "邮箱");
  for (const QLabel* label : window.frame().findChildren<QLabel*>()) {
    // A label left to detect the format itself would render the tags instead of showing them.
    EXPECT_TRUE(!label->text().contains("<b>") || label->textFormat() == Qt::PlainText);
  }
}

TEST_F(MaskingRecords, ShowTheirNumbersInUpperCaseAndBankAccountsInTheColourOfAccounts) {
  mapping.push_back({U"[银行账号1]", U"6222020200112233445"});
  // Saved with spaces and in lower case, to be shown trimmed and in upper case.
  records::save_history(
      ledger_path(),
      {{{"0", 1.7e9, " r-20261228-0099 "}, JobKind::Word, "合同.docx", output, "zh", mapping}});
  const RecordsWindow window("脱敏记录");
  EXPECT_EQ(window.table()->item(0, 1)->text(), "R-20261228-0099");
  window.click("查看映射");
  window.wait_for("R-20261228-0099");
  EXPECT_FALSE(window.shows("r-20261228"));

  const auto pill_kind = [&](const QString& type) {
    for (const QLabel* pill : window.sheet()->findChildren<QLabel*>("textMappingTypePill")) {
      if (pill->text() == type) return pill->property("typeKind").toString();
    }
    return QString();
  };
  ASSERT_TRUE(eventually([&] { return !pill_kind("银行账号").isEmpty(); }));
  EXPECT_EQ(pill_kind("银行账号"), "bank");
  EXPECT_EQ(pill_kind("姓名"), "name");
}

TEST_F(MaskingRecords, AnExportReplacesNothingUnasked) {
  store(1);
  const Path existing = folder.path() / "合同.docx";
  write_file_atomically(existing, "the user's own");
  // An earlier, rounded time makes the comparison at the end meaningful: a copy with a fresh time
  // would differ from it.
  std::filesystem::last_write_time(output, std::chrono::floor<std::chrono::hours>(last_write_time(output)));
  RecordsWindow window("脱敏记录");

  // The suffix gives way to that of the output, so this name means the existing "合同.docx" and the
  // window has to ask. After the No it asks for a name again, and the empty answer gives up.
  window.answer_file_dialog(folder.path() / "合同.v2");
  window.answer_message_box(QMessageBox::No);
  window.answer_file_dialog({});
  window.click_row(0);
  window.click("下载脱敏文档");
  EXPECT_FALSE(window.sheet());
  EXPECT_EQ(read_file(existing), "the user's own");

  // This name leads to the output itself. Even when confirmed, the export must fail and not damage
  // its own source.
  window.answer_file_dialog(folder.path() / "合同_脱敏.v2");
  window.answer_message_box(QMessageBox::Yes);
  window.choose_from_menu(0, "下载脱敏文档");
  window.wait_for_dialog("导出失败");
  EXPECT_EQ(read_file(output), "masked");

  window.answer_file_dialog(folder.path() / "合同.v2");
  window.answer_message_box(QMessageBox::Yes);
  window.choose_from_menu(0, "下载脱敏文档");
  EXPECT_TRUE(eventually([&] { return window.find("exportDoneOverlay"); }));
  EXPECT_EQ(read_file(existing), "masked");
  EXPECT_EQ(last_write_time(existing), last_write_time(output));
  EXPECT_EQ(status(existing).permissions(), status(output).permissions());
}

TEST_F(MaskingRecords, WithoutItsOutputARecordStillHasItsMapping) {
  store(3);
  RecordsWindow window("脱敏记录");
  // Row 1 is a text job and offers no download at all; row 2 is a document whose file is missing,
  // so its button is there but disabled.
  window.click_row(1);
  EXPECT_FALSE(window.find("primaryAction"));
  window.click("关闭");
  window.click_row(2);
  EXPECT_FALSE(window.control("下载脱敏文档")->isEnabled());
  window.click("关闭");
  // The menu entry can still be chosen and explains what is wrong.
  window.choose_from_menu(2, "下载脱敏文档");
  window.wait_for_dialog("成果文件不可用");

  window.choose_from_menu(2, "预览映射表");
  auto* preview = window.find<QDialog>();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->findChild<QTableWidget*>()->item(0, 1)->text(), "王磊");
  preview->close();
  window.answer_file_dialog(folder.path() / "报告");
  window.choose_from_menu(2, "导出映射报告");
  EXPECT_THAT(read_file(folder.path() / "报告.doc"), HasSubstr("王磊"));
}

TEST_F(MaskingRecords, AreDeletedByKeyboardOnlyWhenConfirmedAndKeepTheirFiles) {
  store(2);
  RecordsWindow window("脱敏记录");
  const auto delete_first_row = [&](QMessageBox::StandardButton answer) {
    window.answer_message_box(answer);
    // Key presses depend on the focus, which a window has only while it is active.
    window.frame().activateWindow();
    ASSERT_TRUE(eventually([&] { return window.frame().isActiveWindow(); }));
    window.control("筛选记录")->setFocus();
    // Tab leads from the filter to the table, Home to its first row, and Shift+F10 opens that
    // row's menu.
    window.press(Qt::Key_Tab);
    window.press(Qt::Key_Home);
    window.press(Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = window.find<QMenu>();
    ASSERT_TRUE(menu);
    // With nothing selected yet, Up wraps round to the last entry, which is the deletion.
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Return);
  };
  delete_first_row(QMessageBox::No);
  // The trigger makes SQLite itself reject the deletion, so the confirmed attempt fails and both
  // records stay.
  records::LedgerDb(ledger_path())
      .execute("CREATE TRIGGER refuse BEFORE DELETE ON vadedar_records BEGIN SELECT RAISE(ABORT, ''); END");
  delete_first_row(QMessageBox::Yes);
  window.wait_for_dialog("删除失败");
  EXPECT_EQ(records::count_vadedar_records(ledger_path()), 2);

  records::LedgerDb(ledger_path()).execute("DROP TRIGGER refuse");
  window.reloading([&] { delete_first_row(QMessageBox::Yes); });
  EXPECT_THAT(window.ids(), ElementsAre("1"));
  // Deleting a record leaves the masked file on disk.
  EXPECT_TRUE(is_file(output));
}

TEST_F(MaskingRecords, ALockedDatabaseHoldsUpTheRowsButNotTheWindow) {
  store(2, {"甲.docx"});
  const RecordsWindow window("脱敏记录");
  records::LedgerDb other(ledger_path());
  other.execute("BEGIN EXCLUSIVE");
  // Set directly, because search() would wait for rows that cannot come while the other connection
  // holds the lock.
  window.find<QLineEdit>("recordsSearchInput")->setText("甲");
  window.click_row(0);
  window.wait_for("加载映射…");
  // The old rows stay on show and can be clicked while the new ones are awaited.
  EXPECT_EQ(window.ids().size(), 2U);

  // With the lock released, both the delayed search and the delayed mapping arrive.
  other.execute("COMMIT");
  window.wait_for("（显示 1 条）");
  window.wait_for("5 处");
}

TEST_F(MaskingRecords, AreListedInAWindowOfTheirOwnWithoutAFilterBar) {
  store(3, {"a.docx"});
  // Limited to Word documents, so the text job "1" is left out and two of the three remain.
  VadedarHistoryBrowser browser(nullptr, {.history_path = ledger_path(), .show_filter_bar = false},
                                records::KindScope::Word);
  browser.show();
  const auto* table = browser.findChild<QTableWidget*>();
  EXPECT_TRUE(eventually([&] { return table->rowCount() == 2; }));
  auto* search = browser.findChild<QLineEdit*>();
  // Without the filter bar the search field has the room to itself.
  EXPECT_GT(search->width(), 600);
  QTest::keyClicks(search, "a.d");
  EXPECT_TRUE(eventually([&] { return table->rowCount() == 1; }));
}

}  // namespace
}  // namespace velmora::gui
