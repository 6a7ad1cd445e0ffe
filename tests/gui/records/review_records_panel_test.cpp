/*
 * Fills the ledger with finished reviews and works through them on the review records page:
 * filter, search, deletion, the sheet of opinions and the download. The reviews are stored before
 * the window opens, so its first load finds them.
 */
#include <QScrollArea>
#include <QScrollBar>

#include "gui/records/records_window.h"
#include "support/pdf_builder.h"

namespace velmora::gui {
namespace {

using records::ledger_path;
using test::eventually;
using test::RecordsWindow;
using ::testing::ElementsAre;

std::string store(const records::FinishedReview& review) {
  return records::append_review_record(ledger_path(), review).id;
}

TEST(ReviewRecords, AreFilteredSearchedAndDeleted) {
  const std::string balanced = store({.source_name = "采购合同.docx", .risk_high = 3});
  const std::string assertive = store({.source_name = "租赁合同.docx", .review_style_id = "assertive"});
  RecordsWindow window("审核记录");
  // The review stored last comes first.
  EXPECT_THAT(window.ids(), ElementsAre(assertive, balanced));
  EXPECT_TRUE(window.shows("高 3"));
  window.filter("主动争取");
  EXPECT_THAT(window.ids(), ElementsAre(assertive));
  window.filter("全部风格");
  window.search("采购");
  EXPECT_THAT(window.ids(), ElementsAre(balanced));

  window.answer_message_box(QMessageBox::Yes);
  window.choose_from_menu(0, "删除记录");
  // The search for the deleted contract still applies, so one record remains in all and none is on
  // show.
  window.wait_for("共 1 条记录（显示 0 条）");
  EXPECT_FALSE(records::get_review_record_by_id(ledger_path(), balanced));
}

TEST(ReviewRecords, TheSheetWidensQuotesWhileThePdfIsThere) {
  const TemporaryFolder folder;
  const Path output = folder.path() / "合同_审核.pdf";
  write_file_atomically(
      output,
      test::PdfBuilder().page(test::pdf_text(72, 500, "乙方应于验收合格后三十日内付清全部货款。")).bytes());
  // The quote is a piece of the sentence in the PDF. The full sentence on the sheet therefore
  // proves that the text around it was read from the file.
  store({.output_path = output,
         .issues = {{U"b0", U"验收合格后三十日内付清全部", U"期限过长。修改建议：改为十日。"}}});
  RecordsWindow window("审核记录");
  window.click_row(0);
  window.wait_for("乙方应于验收合格后三十日内付清全部货款。");
  EXPECT_TRUE(window.shows("期限过长。") && window.shows("改为十日。"));
  // The name is given without a suffix, and the copy gets that of the output.
  window.answer_file_dialog(folder.path() / "副本");
  window.click("下载批注文档");
  EXPECT_EQ(read_file(folder.path() / "副本.pdf"), read_file(output));
  ASSERT_TRUE(eventually([&] { return window.find("exportDoneOverlay"); }));
  window.find<Overlay>("exportDoneOverlay")->reject();

  // Without the file the sheet falls back to the quote as it was recorded, and a download reports
  // the loss without closing the sheet.
  std::filesystem::remove(output);
  window.click("查看意见");
  window.wait_for("三十日内付清");
  EXPECT_FALSE(window.shows("乙方应于"));
  window.click("下载批注文档");
  window.wait_for_dialog("文件不可用");
  EXPECT_TRUE(window.sheet());
}

TEST(ReviewRecords, EveryOpinionOfALongReviewIsReachedByScrolling) {
  store({.issues = review::ReviewIssues(60, {U"b0", U"原文", U"意见"})});
  const RecordsWindow window("审核记录");
  window.click_row(0);
  window.wait_for("意见 1");
  // This review was stored without an output file.
  EXPECT_FALSE(window.control("下载批注文档")->isEnabled());
  QScrollBar* bar = window.find<QScrollArea>("reviewOpinions")->verticalScrollBar();
  // The end may move while opinions are still being added, so each attempt scrolls to the current
  // maximum again.
  EXPECT_TRUE(eventually([&] {
    bar->setValue(bar->maximum());
    return window.shows("意见 60");
  }));
}

}  // namespace
}  // namespace velmora::gui
