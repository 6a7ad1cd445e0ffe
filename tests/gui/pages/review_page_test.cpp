/*
 * Runs contract reviews in the real window against a local chat server whose answers each test
 * scripts in advance. The answers are used up in order, one for each request, so a test's steps
 * have to match its script. Results are checked on the page, in the comments of the written
 * document, in the ledger and in the requests that the server received.
 */
#include <gmock/gmock.h>

#include <QLabel>
#include <QLineEdit>

#include "doc/review/review_service.h"
#include "gui/window_driver.h"
#include "records/audit_journal.h"
#include "records/ledger_db.h"
#include "support/docx_builder.h"
#include "support/memory_secrets.h"
#include "support/review_model.h"

namespace velmora::gui {
namespace {

using test::ChatAnswer;
using test::eventually;
using ::testing::HasSubstr;

class ReviewPageTest : public ::testing::Test {
protected:
  // The members exist before this body runs, so the window is already open when the service
  // address is set and the contract is written.
  ReviewPageTest() {
    test::use_review_service(server.url());
    write_file_atomically(source, test::DocxBuilder(test::paragraph("甲方应尽快付款。")).bytes());
    open_contract();
  }

  void open_contract() {
    window.click("合同审核");
    window.drop(window.find("dropZone"), {source});
  }
  // The keys go to whatever has the focus, so the prompt must have put it in its input field by
  // itself. A failed assertion leaves this helper but not the calling test.
  void enter_key(const QString& key) {
    ASSERT_TRUE(eventually([&] { return window.find("apiKeyPrompt"); }));
    QTest::keyClicks(window.frame().focusWidget(), key);
    window.press(Qt::Key_Return);
  }

  TemporaryFolder folder;
  Path source = folder.path() / "合同.docx";
  Path output = folder.path() / "合同_审核.docx";
  test::ChatServer server;
  // Optional, so that a test can take the key store away with reset() while the window is open.
  std::optional<test::MemorySecrets> secrets{std::in_place};
  test::WindowDriver window;
};

TEST_F(ReviewPageTest, AsksForTheKeyUntilItIsTakenAndEndsWithTheCounts) {
  // The first request is refused, which brings the prompt back. The second yields two opinions,
  // one of them quoting a sentence that the contract does not contain.
  server.script({ChatAnswer::raw(401),
                 test::model_opines({{U"b0", U"尽快", U"写明期限", review::Severity::High},
                                     {U"b0", U"并无此句", U"无处可放", review::Severity::High}})});
  EXPECT_TRUE(window.shows("原样发送至 127.0.0.1"));
  for (const char* name : {"乙方", "稳守底线", "深度审核", "开始审核"}) window.click(name);
  EXPECT_TRUE(window.shows("深度审核 · 稳守底线 · 立场：乙方"));
  enter_key("wrong");
  window.wait_for("拒绝了该 API 密钥");
  enter_key(" right ");
  window.wait_for("共 2 条意见");

  // Both opinions count, though one has no place in the text to hang a comment on.
  EXPECT_EQ(window.find<QLabel>("sheetFigureValue")->text(), "2");
  EXPECT_TRUE(window.shows("有 1 条意见无法在原文中定位"));
  EXPECT_FALSE(window.find("failureNotice"));
  EXPECT_TRUE(eventually([&] { return window.find("exportDoneOverlay"); }));
  EXPECT_THAT(test::docx_part(read_file(output), "word/comments.xml"), HasSubstr("写明期限"));
  EXPECT_THAT(dump_json(server.requests().back().body), HasSubstr("委托人是乙方"));
  const records::ReviewHistoryRecord record = records::load_review_history(records::ledger_path()).at(0);
  EXPECT_EQ(record.review_party_title + record.review_style_id + record.review_mode_id, "乙方defensivedeep");

  window.click("审核记录");
  window.wait_for("共 1 条记录");

  // The new window must find the stored key, as no prompt is answered this time. The first output
  // still exists, so the second gets a number in its name.
  window.restart();
  open_contract();
  window.click("开始审核");
  window.wait_for("合同_审核 (2).docx");
  // The key was typed with spaces around it and is sent without them.
  EXPECT_EQ(server.requests().back().headers.at("Authorization"), "Bearer right");
}

TEST_F(ReviewPageTest, AReviewThatEndsWhileItsRecordsAreOnShowAppearsAmongThem) {
  server.script({test::model_opines({{U"b0", U"尽快", U"写明期限", review::Severity::High}})});
  window.click("开始审核");
  enter_key("key");
  window.click("审核记录");
  window.wait_for("共 1 条记录");
  window.click("查看意见");
  window.wait_for("写明期限");
}

TEST_F(ReviewPageTest, NeitherACancelledNorAFailedReviewLeavesAResult) {
  // With no store the key cannot be kept, so the page says that it holds for this run. The later
  // reviews here still use it without asking.
  secrets.reset();
  server.script({ChatAnswer::hang(), ChatAnswer::says("一切正常"), ChatAnswer::hang()});
  window.click("开始审核");
  enter_key("key");
  window.wait_for("仅在本次运行中有效");
  window.wait_for("正在审阅");
  // Cancelling before the request arrives could leave the hanging answer in the script for the
  // next review.
  ASSERT_TRUE(server.wait_for_requests(1));
  window.click("取消");
  ASSERT_TRUE(eventually([&] { return window.control("开始审核")->isEnabled(); }));
  EXPECT_FALSE(window.find("failureNotice"));

  window.click("开始审核");
  window.wait_for("不是约定的 JSON 格式");
  EXPECT_FALSE(window.shows("审核完成"));

  // Closing the window does not wait for the service.
  window.click("开始审核");
  // The count runs over the whole test: one cancelled request, one with an unusable answer, and
  // this one.
  ASSERT_TRUE(server.wait_for_requests(3));
  window.restart();
  EXPECT_FALSE(is_file(output));
  EXPECT_EQ(records::count_review_records(records::ledger_path()), 0);
}

}  // namespace
}  // namespace velmora::gui
