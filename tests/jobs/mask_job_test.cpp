// The mask job as users get it: through the program, and read back by other programs.
#include "jobs/mask_job.h"

#include <gmock/gmock.h>

#include <future>

#include "base/error.h"
#include "base/json.h"
#include "core/dir_layout.h"
#include "jobs/job_fixture.h"
#include "records/ledger_db.h"
#include "support/pdf_builder.h"
#include "support/sandbox.h"

namespace velmora::jobs {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::velmora;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

std::vector<records::VadedarHistoryRecord> history() {
  return records::load_history(records::ledger_path());
}

// Compacts the text first, so that one list of expectations fits what three different readers
// extract. The two phrases required at the end matter as much as the forbidden ones: without them
// an empty or garbled text would pass.
void expect_masked_contract(const std::string& text) {
  const std::string dense = to_utf8(compact(from_utf8(text)));
  for (const char* original :
       {"青禾", "澜桥", "欧阳建国", "林晓雯", "周磊", "江陵路", "86521377", "13912345678", "xiaowen",
        "91330108MA2H7K5X3D", "880,000", "捌拾捌万", "QH-CG"}) {
    EXPECT_THAT(dense, Not(HasSubstr(original)));
  }
  EXPECT_THAT(dense,
              AllOf(HasSubstr("法定代表人：[姓名1]"), HasSubstr("因本合同发生的争议，双方应协商解决")));
}

using MaskJob = test::JobFixture;

TEST_F(MaskJob, MasksAndRecordsTheExamples) {
  const ProcessResult result =
      velmora({"--mask", example("contract.docx"), example("contract.pdf"), example("contract.txt")});
  // Stops here on failure, because the checks below read the three outputs.
  ASSERT_TRUE(result.succeeded()) << result.error_output;
  const std::string output = folder.path() / "contract_脱敏";
  // One path a line, in the order of the arguments.
  EXPECT_EQ(result.output, output + ".docx\n" + output + ".pdf\n" + output + ".txt\n");
  expect_masked_contract(word_text(output + ".docx"));
  expect_masked_contract(test::poppler_text(read_file(output + ".pdf")));
  expect_masked_contract(read_file(output + ".txt"));
  // The source must stay byte for byte as it was.
  EXPECT_EQ(read_file(folder.path() / "contract.pdf"), read_file(test::source_path("examples/contract.pdf")));

  std::vector<std::string> recorded;
  for (const auto& record : history()) {
    recorded.push_back(record.source_name + ' ' + std::string(records::job_kind_name(record.kind)));
    // The record keeps the pairs of placeholder and original, without which the masking could not
    // be undone from the history.
    EXPECT_THAT(record.mapping, Not(IsEmpty()));
  }
  EXPECT_THAT(recorded, UnorderedElementsAre("contract.docx word", "contract.pdf pdf", "contract.txt text"));
}

TEST_F(MaskJob, ConvertsALegacyDocumentWithLibreOfficeAndLeavesNoCopy) {
  // The .doc is made from the example by LibreOffice in scratch and then stored under a Chinese
  // name.
  const Path source =
      file("合同.doc", read_file(converted(test::source_path("examples/contract.docx"), "doc")));
  const auto temporary_entries = [] {
    return std::distance(fs::directory_iterator(fs::temp_directory_path()), {});
  };
  // Counted only after the source is made, so that whatever the set-up leaves in the temporary
  // folder is in both counts.
  const auto before = temporary_entries();
  // Called in this process and not through the program, since only so can the platform be passed
  // in; the next test shows the program itself refusing a .doc.
  mask_file(MaskingHub(), source, {}, {convert::Platform::Windows});
  EXPECT_EQ(temporary_entries(), before);
  EXPECT_THAT(listing(), UnorderedElementsAre("合同.doc", "合同_脱敏.docx"));
  expect_masked_contract(word_text(folder.path() / "合同_脱敏.docx"));
}

TEST_F(MaskJob, AFailedFileLeavesNothingAndTheOthersGoOn) {
  // Six of the seven files fail, each for a different reason, and f.pdf is never created. The
  // empty g.txt comes last, so its output proves that the failures before it did not end the run.
  const ProcessResult result =
      velmora({"--mask", file("a.pdf", "%PDF-"), file("b.docx", "PK"), file("c.doc", "x"),
               file("d.xlsx", "x"), file("e.txt", "\xFF\xFE"), folder.path() / "f.pdf", file("g.txt", "")});
  // One failure is enough for exit code 1, even though g.txt was masked.
  EXPECT_EQ(result.exit_code, 1);
  for (const char* line : {"a.pdf: 无法读取", "b.docx: ", "c.doc: 当前系统不支持", "d.xlsx: 不支持该文件类型",
                           "e.txt: 无法识别", "f.pdf: 找不到"}) {
    EXPECT_THAT(result.error_output, HasSubstr(line));
  }
  EXPECT_THAT(listing(),
              UnorderedElementsAre("a.pdf", "b.docx", "c.doc", "d.xlsx", "e.txt", "g.txt", "g_脱敏.txt"));
  // Only the masked file is recorded.
  EXPECT_EQ(history().size(), 1U);
}

TEST_F(MaskJob, MasksAPdfInAFontThatMuPdfCannotLoadAndRefusesOneThatNothingReads) {
  const std::string party = "甲方：张三，联系电话：13912345678。";
  // Both files show the same page and differ only in the map given to the font's builder, so the
  // map alone decides whether the text can be read.
  const auto contract = [&](std::string_view map) {
    test::PdfBuilder builder;
    return builder.fonts("/U" + builder.unloadable_font(map))
        .page(test::pdf_text(72, 720, "买卖合同") + "BT/U 10 Tf 72 700 Td" + test::pdf_counted_codes(party) +
              "Tj ET")
        .bytes();
  };
  const ProcessResult result =
      velmora({"--mask", file("a.pdf", contract(party)), file("b.pdf", contract(""))});
  EXPECT_EQ(result.exit_code, 1);
  // Successes go to the standard output and failures to the error output, so a caller can tell
  // them apart within one run.
  EXPECT_EQ(result.output, path_to_utf8(folder.path() / "a_脱敏.pdf") + '\n');
  EXPECT_THAT(result.error_output, HasSubstr("b.pdf: 无法读取该 PDF 文件中的字体"));
  EXPECT_THAT(listing(), UnorderedElementsAre("a.pdf", "a_脱敏.pdf", "b.pdf"));
  // The heading, set in an ordinary font, must come through next to the masked line.
  EXPECT_EQ(test::poppler_text(read_file(folder.path() / "a_脱敏.pdf")),
            "买卖合同甲方：[姓名1]，联系电话：[电话1]。");
}

// A limit on the size of files stands for a full disk, which the administrator's rights do not lift. The
// signal that it raises kills the program in the middle of writing, unless it is ignored.
TEST_F(MaskJob, AFullDiskOrAKillLeavesNoPartialOutput) {
  const Path source = example("contract.pdf");
  // An ignored signal stays ignored across exec, so in the first round the write fails with an
  // error that the program can report; in the second the signal keeps its default action and kills
  // it.
  for (const std::string signal : {"trap '' XFSZ; ", ""}) {
    // The shell receives the program as $0 and the source as $1. Because of exec, the end that is
    // observed is the program's own and not the shell's. The core limit of 0 keeps a crash from
    // writing a dump.
    const ProcessResult result =
        run_program({"sh",
                     {"-c", signal + R"(ulimit -c 0; ulimit -f 64; exec "$0" --mask "$1")",
                      test::program_path("velmora"), source}});
    EXPECT_EQ(result.end, signal.empty() ? ProcessResult::End::Crashed : ProcessResult::End::Exited);
    // A killed program cannot report anything, so the message is expected only where the signal is
    // ignored.
    EXPECT_THAT(result.error_output, HasSubstr(signal.empty() ? "" : "无法写入文件"));
    EXPECT_THAT(listing(), ElementsAre("contract.pdf"));
    EXPECT_THAT(history(), IsEmpty());
  }
}

TEST_F(MaskJob, AFolderThatTakesNoFileOrAFailedRecordFailsTheJob) {
  // /proc accepts no new files, not even from root, so this fails whoever runs the tests.
  EXPECT_THROW(write_new_file("/proc", "a.txt", "x"), Error);
  // A folder where the ledger file belongs makes the recording fail. The output must then be gone
  // too, or a masked file would exist without its record.
  ensure_private_folder(records::ledger_path());
  EXPECT_EQ(velmora({"--mask", file("a.txt", "x")}).exit_code, 1);
  EXPECT_THAT(listing(), ElementsAre("a.txt"));
}

TEST_F(MaskJob, WritersThatRaceForOneNameEachGetTheirOwn) {
  std::vector<std::future<Path>> writers;
  for (int i = 0; i < 24; ++i) {
    // `i` is captured by value because the loop goes on while the writers run.
    writers.push_back(std::async(
        std::launch::async, [&, i] { return write_new_file(folder.path(), "a.txt", std::to_string(i)); }));
  }
  // If two writers had got the same path, one of them would read back the other's number. get()
  // also rethrows what a writer threw.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(read_file(writers[i].get()), std::to_string(i));
  EXPECT_EQ(listing().size(), 24U);
}

TEST(CommandLine, WrongUsageExitsWithTwo) {
  // An option without files, a worker with an argument, and a file without an option. Exit code 2
  // sets these apart from a failed job, which gives 1.
  for (const std::vector<std::string>& arguments :
       {std::vector{"--mask"s}, {"--worker"s, "a"s}, {"a.docx"s}}) {
    EXPECT_EQ(velmora(arguments).exit_code, 2);
  }
}

// All but the progress events, whose fractions must rise.
std::vector<Json> outcomes(const std::string& requests) {
  const ProcessResult result = velmora({"--worker"}, requests);
  EXPECT_TRUE(result.succeeded());
  std::vector<Json> events;
  std::istringstream lines(result.output);
  double fraction = 0;
  for (std::string line; std::getline(lines, line);) {
    const Json event = Json::parse(line);
    // An event without a fraction sets it back to 0, which lets the next job start low. With 0.2,
    // 0.9, done, 0.1 the comparisons are 0 to 0.2, 0.2 to 0.9 and, after the reset, 0 to 0.1.
    const double before = std::exchange(fraction, event.value("fraction", 0.0));
    if (event["event"] != "progress")
      events.push_back(event);
    else
      EXPECT_LE(before, fraction);
  }
  return events;
}

TEST_F(MaskJob, TheWorkerServesTextAndFilesUntilItIsToldToQuit) {
  // The requests also vary the framing: a line ending in CRLF, an empty line, and a request after
  // the quit.
  const std::vector<Json> events =
      outcomes(R"({"cmd":"mask","id":"1","text":"😀\u0000\n手机：13912345678"})"
               "\n"
               R"({"cmd":"mask","id":"2","text":"Tel: 13912345678","language":"en"})"
               "\r\n\n" +
               dump_json({{"cmd", "mask"}, {"id", "3"}, {"path", example("contract.pdf")}}) +
               "\n"
               R"({"cmd":"quit"})"
               "\n"
               R"({"cmd":"mask","id":"4","text":""})"
               "\n");
  // The empty line yields no event, and request 4 comes after the quit and gets no answer.
  ASSERT_EQ(events.size(), 3U);
  // Compared as a whole, so that the emoji, the NUL and the line break are shown to pass unchanged
  // and the fields to keep their order.
  EXPECT_EQ(dump_json(events[0]), R"({"id":"1","event":"done","kind":"text","text":"😀\u0000\n手机：[电话1]",)"
                                  R"("mapping":[["[电话1]","13912345678"]],"warnings":[]})");
  EXPECT_EQ(events[1]["text"], "Tel: [PHONE1]");
  EXPECT_EQ(events[2]["kind"], "pdf");
  EXPECT_EQ(events[2]["output_path"], path_to_utf8(folder.path() / "contract_脱敏.pdf"));
  // Unlike --mask, the worker leaves the history alone, even for a file.
  EXPECT_THAT(history(), IsEmpty());
}

TEST_F(MaskJob, TheWorkerOutlivesBadLines) {
  // Each bad line with the id that its failure must carry. The id is empty where the line is no
  // valid JSON object, as with the broken UTF-8, even if an id can be seen in it. The `s` literals
  // keep the bytes after an embedded NUL.
  const std::pair<std::string, std::string> cases[] = {
      {"{not json", ""},
      {"[1]", ""},
      {std::string(100'000, '['), ""},
      {"{\"cmd\":\"mask\",\"id\":\"a\",\"text\":\"\xC3\"}", ""},
      {"{\"cmd\":\"quit\"}\0x"s, ""},
      {R"({"cmd":"paint","id":"b"})", "b"},
      {R"({"cmd":"mask","id":"c"})", "c"},
      {R"({"cmd":"mask","id":"d","text":5})", "d"},
      {dump_json({{"cmd", "mask"}, {"id", "e"}, {"path", path_to_utf8(file("a.txt", "x")) + "\0.txt"s}}),
       "e"},
  };
  std::string requests;
  for (const auto& [line, id] : cases) requests += line + '\n';
  // The last request has no line break after it and must still be served.
  const std::vector<Json> events = outcomes(requests + R"({"cmd":"mask","id":"last","text":""})");
  // One event for each bad line and one for the last request; a different number would make the
  // indexing below meaningless.
  ASSERT_EQ(events.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(events[i]["event"], "failed") << i;
    EXPECT_EQ(events[i]["id"], cases[i].second);
  }
  EXPECT_EQ(events.back()["event"], "done");
}

}  // namespace
}  // namespace velmora::jobs
