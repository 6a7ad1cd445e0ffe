// The review job as users get it: through the program, against a service on the loopback interface.
#include "jobs/review_job.h"

#include <gmock/gmock.h>

#include <QByteArray>

#include "base/regex.h"
#include "core/dir_layout.h"
#include "jobs/job_fixture.h"
#include "records/ledger_db.h"
#include "support/docx_builder.h"
#include "support/fake_programs.h"
#include "support/pdf_builder.h"
#include "support/review_model.h"

namespace velmora::jobs {
namespace {

using namespace test;
using review::Severity;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Each test has its own server. The constructor points the service's configuration at it and puts
// the key into the environment, which the program started later inherits.
class ReviewJob : public JobFixture {
protected:
  ReviewJob() {
    use_review_service(server.url("/v4/"));
    qputenv(review::API_KEY_VARIABLE, "secret-key");
  }

  static std::vector<records::ReviewHistoryRecord> history() {
    return records::load_review_history(records::ledger_path());
  }

  // Of some 20,000 characters.
  Path long_contract() const {
    std::string body;
    for (int clause = 0; clause < 40; ++clause) {
      // The number in front makes each clause distinct, so a test can tell which ones were sent.
      body += paragraph("条款" + std::to_string(clause) + "。" + to_utf8(Text(500, U'文')));
    }
    return file("长.docx", DocxBuilder(body).bytes());
  }

  // Expects the review to fail for `reason` without a trace: no output path, no new file, no
  // record and no key in the message. The history must be empty beforehand, so a test that has
  // already reviewed something has to remove the ledger first.
  void expect_failure(const Path& source, const std::string& reason) const {
    const std::vector<std::string> before = listing();
    const ProcessResult result = test::velmora({"--review", source});
    EXPECT_EQ(result.exit_code, 1) << reason;
    EXPECT_EQ(result.output, "");
    EXPECT_THAT(result.error_output, AllOf(HasSubstr(reason), Not(HasSubstr("secret-key"))));
    EXPECT_EQ(listing(), before);
    EXPECT_TRUE(history().empty());
  }

  ChatServer server;
};

TEST_F(ReviewJob, LibreOfficeShowsEachCommentOnItsQuoteInAnUnchangedContract) {
  // A comment that the contract already carries; its id 0 is taken, and it must survive beside the
  // new ones.
  const std::string earlier = "<w:commentRangeStart w:id='0'/>" + run("采购合同") +
                              "<w:commentRangeEnd w:id='0'/><w:r><w:commentReference w:id='0'/></w:r>";
  const Path source =
      file("合同.docx",
           DocxBuilder(paragraph_of(earlier) + paragraph_of(run("甲方应尽快付款。", "<w:b/>")) +
                       paragraph("乙方义务如下：") + paragraph("1、交货；") + paragraph("2、安装。"))
               .story("comments", "<w:comment w:id='0' w:author='王'>" + paragraph("旧批注") + "</w:comment>")
               .bytes());
  // The opinions come out of order. One names its block in brackets, which must work like the bare
  // name, and the last quotes words that b1 does not contain, so it cannot be placed.
  server.script({model_opines({{U"b2", U"义务如下：", U"缺少保修", Severity::Low},
                               {U"[b1]", U"尽快", U"建议修改：写明期限", Severity::High},
                               {U"b1", U"并无此句", U"无处可放", Severity::Mid}})});

  const ProcessResult result = test::velmora({"--review", source});
  const Path output = folder.path() / "合同_审核.docx";
  ASSERT_EQ(result.output, path_to_utf8(output) + '\n') << result.error_output;
  EXPECT_THAT(result.error_output, HasSubstr("有 1 条意见无法在原文中定位"));

  const ChatRequest request = server.requests().at(0);
  EXPECT_EQ(request.path, "/v4/chat/completions");
  EXPECT_EQ(request.headers.at("Authorization"), "Bearer secret-key");
  EXPECT_EQ(request.body["model"], "counsel");
  EXPECT_THAT(request.prompt(), HasSubstr("[b1]（第1页）甲方应尽快付款。\n"));

  // Each comment as ⟦note⟧, and ¶ where its passage ends.
  Text shown = from_utf8(read_file(converted(output, "fodt")));
  // Everything before the body is cut off, leaving only the text of the contract and its comments.
  shown = Text(slice_from(shown, find(shown, U"<office:body>").value()));
  // Swallows the start of a comment with its author and date, up to its first paragraph. The "<p"
  // put back keeps the rest of that tag a tag, so that the last expression can strip it.
  shown = Regex(UR"((?s)<office:annotation .*?<text:p)").replace(shown, U"⟦<p");
  shown = Regex(U"<office:annotation-end").replace(replace_all(shown, U"</office:annotation>", U"⟧"), U"¶<p");
  EXPECT_EQ(
      to_utf8(Regex(UR"(<[^>]*>|\s)").replace(shown, U"")),
      "⟦旧批注⟧采购合同¶甲方应⟦修改建议：写明期限⟧尽快¶付款。乙方⟦缺少保修⟧义务如下：¶1、交货；2、安装。");
  // The comment splits the bold run into three, 甲方应, 尽快 and 付款。, and each part must keep its bold.
  EXPECT_EQ(Regex(U"<w:b/>").find_all(from_utf8(docx_part(read_file(output), "word/document.xml"))).size(),
            3);

  const records::ReviewHistoryRecord record = history().at(0);
  EXPECT_EQ(record.output_path, output);
  // The opinion of middle severity is the one that found no place, and it is still counted.
  EXPECT_THAT((std::array{record.risk_high, record.risk_mid, record.risk_low}), ElementsAre(1, 1, 1));
}

TEST_F(ReviewJob, TheModelIsToldOnWhichPageEachParagraphStands) {
  // The break sits in a paragraph of its own, b1, so the text after it is b2.
  const Path broken = file(
      "分页.docx", DocxBuilder(paragraph("甲方应付款。") + paragraph_of("<w:r><w:br w:type='page'/></w:r>") +
                               paragraph("乙方应交货。"))
                       .bytes());
  std::string clauses;
  for (int clause = 1; clause <= 60; ++clause)
    clauses += paragraph("第" + std::to_string(clause) + "条 另行约定。");
  // No break in the file: only a layout can tell that the sixtieth clause falls on the second
  // page.
  const Path unbroken = file("连续.docx", DocxBuilder(clauses).bytes());
  server.script({model_opines({})});
  const auto sent = [&](const Path& source) {
    // The server keeps the requests of earlier runs, so the first one of this run stands at the
    // old count.
    const std::size_t before = server.requests().size();
    EXPECT_EQ(test::velmora({"--review", source}).exit_code, 0);
    return server.requests().at(before).prompt();
  };
  const auto located = [](const std::string& block, const std::string& page) {
    return HasSubstr("[" + block + "]（第" + page + "页）");
  };

  EXPECT_THAT(sent(broken),
              AllOf(HasSubstr("[b0]（第1页）甲方应付款。\n"), HasSubstr("[b2]（第2页）乙方应交货。\n")));
  const std::string laid_out = sent(unbroken);
  EXPECT_THAT(laid_out, AllOf(located("b0", "1"), located("b59", "2")));

  // Without LibreOffice, or when it fails, the breaks of the file tell the pages.
  const FakePrograms programs;
  programs.hide_real_programs();
  EXPECT_THAT(sent(broken), HasSubstr("[b2]（第2页）乙方应交货。\n"));
  // With neither a layout nor a break to go by, the last clause counts as page 1.
  EXPECT_THAT(sent(unbroken), located("b59", "1"));
  // Answers --version like a real installation but fails at any conversion, which tests the
  // fallback after LibreOffice has been found.
  programs.add("soffice", R"(test "$1" = --version && echo 'LibreOffice 7.4.7.2' || exit 1)");
  EXPECT_THAT(sent(unbroken), located("b59", "1"));
}

TEST_F(ReviewJob, ALongContractIsSentWholeAndItsGravestOpinionsAreWritten) {
  review::ReviewIssues minor;
  for (int clause = 0; clause < 25; ++clause) {
    minor.push_back({U"b" + integer_text(clause), U"条款", U"小事", Severity::Low});
  }
  // 25 minor opinions and one grave make 26, two over the limit of 24. The grave one comes in the
  // second answer, so it is written only if the answers are ranked together and not in order of
  // arrival.
  server.script({model_opines(minor), model_opines({{U"b39", U"条款39", U"大事", Severity::High}})});
  const ProcessResult result = test::velmora({"--review", long_contract()});
  EXPECT_THAT(result.error_output, HasSubstr("有 2 条意见超出 24 条的批注上限"));
  EXPECT_THAT(docx_part(read_file(folder.path() / "长_审核.docx"), "word/comments.xml"), HasSubstr("大事"));
  // The limit applies to the comments in the document; the history keeps the whole set.
  EXPECT_EQ(history().at(0).issues.size(), 26);

  std::string sent;
  for (const ChatRequest& request : server.requests()) sent += request.prompt();
  EXPECT_GT(server.requests().size(), 2);
  // Each clause must appear unbroken, so the contract may be divided between clauses but not
  // inside one.
  for (int clause = 0; clause < 40; ++clause) {
    EXPECT_TRUE(sent.find(std::to_string(clause) + "。" + to_utf8(Text(500, U'文'))) != std::string::npos)
        << clause;
  }
}

TEST_F(ReviewJob, APdfGetsHighlightsAndWhatWasNotReadIsNamed) {
  // An inline image of one pixel, stretched over the page, with no text.
  const std::string picture = "600 0 0 800 0 0 cm BI/W 1/H 1/BPC 8/CS/G ID x EI";
  // The extension in capitals is recognised, and the output gets it in small letters.
  const Path pdf =
      file("合同.PDF", PdfBuilder().page(pdf_text(72, 600, "甲方应尽快付款。")).page(picture).bytes());
  // The second paragraph lies in a content control, which the review does not read but must
  // mention.
  const Path docx =
      file("表单.docx", DocxBuilder(paragraph("尽快") + "<w:sdt><w:sdtPr><w:text/></w:sdtPr><w:sdtContent>" +
                                    paragraph("另有约定") + "</w:sdtContent></w:sdt>")
                            .bytes());
  server.script({model_opines({{U"b0", U"尽快", U"写明期限", Severity::Mid}})});
  const ProcessResult result = test::velmora({"--review", pdf, docx});
  EXPECT_THAT(result.error_output, AllOf(HasSubstr("第 2 页只有图片"), HasSubstr("内容控件")));
  EXPECT_THAT(read_file(folder.path() / "合同_审核.pdf"), HasSubstr("/Highlight"));

  // The two reviews above were recorded, while expect_failure wants an empty history.
  std::filesystem::remove(records::ledger_path());
  expect_failure(file("扫描.pdf", PdfBuilder().page(picture).bytes()), "暂不支持扫描件");
  expect_failure(file("加密.pdf", encrypted_pdf(read_file(pdf), "user-password=a,owner-password=b")),
                 "已加密");
  expect_failure(file("空.docx", DocxBuilder(paragraph(" ")).bytes()), "没有可审核的文字");
  // Still the two requests of the first run: the refused files were turned away before anything
  // was sent.
  EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(ReviewJob, OneFailedRequestFailsTheReviewAndLeavesNothing) {
  // Long enough to need several requests, so that a good answer can come before the bad one.
  const Path source = long_contract();
  // The 401 repeats the key in its body, which must not reach the user. The answer cut off for its
  // length holds well-formed JSON with no issues; taken at its word, it would pass for a clean
  // contract.
  const std::pair<ChatAnswer, std::string> cases[] = {
      {ChatAnswer::raw(401, "secret-key is wrong"), "拒绝了该 API 密钥"},
      {ChatAnswer::raw(429), "额度不足"},
      {ChatAnswer::raw(200, "<html>"), "无法识别"},
      {ChatAnswer::raw(200,
                       R"({"choices":[{"finish_reason":"length","message":{"content":"{\"issues\":[]}"}}]})"),
       "中断"},
      {ChatAnswer::says("没有问题"), "不是约定的 JSON 格式"},
  };
  for (const auto& [answer, reason] : cases) {
    server.script({model_opines({}), answer});
    expect_failure(source, reason);
  }
  server.script({ChatAnswer::hang()});
  use_review_service(server.url(), 1);
  expect_failure(source, "超时");
  // Nothing listens on this port, so the connection itself fails.
  use_review_service("http://127.0.0.1:" + std::to_string(CLOSED_PORT));
  expect_failure(source, "未能访问审核服务");
  qunsetenv(review::API_KEY_VARIABLE);
  expect_failure(source, "尚未设置审核服务的 API 密钥");
  // The key is still unset here, so the complaint about the file has to take precedence.
  write_file_atomically(config_dir() / "review_service.json", "{\"base_url\":");
  expect_failure(source, "配置文件有误");
}

}  // namespace
}  // namespace velmora::jobs
