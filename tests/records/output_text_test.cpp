#include "records/output_text.h"

#include <gtest/gtest.h>

#include "records/job_journal.h"
#include "support/docx_builder.h"

namespace velmora::records {
namespace {

TEST(OutputText, PlaceholdersAreCountedInTheFileThatWasWritten) {
  const TemporaryFolder folder;
  const std::string docx =
      test::DocxBuilder(test::paragraph("[姓名1]与[姓名1]") + test::paragraph("[姓名1]")).bytes();
  const std::tuple<Path, std::string, std::string> cases[] = {
      {"a.Docx", docx, "3"}, {"a.txt", docx, "1"}, {"broken.docx", "PK", "1"}, {"broken.pdf", "%PDF", "1"}};
  for (const auto& [name, bytes, count] : cases) {
    write_file_atomically(folder.path() / name, bytes);
    const auto record = append_record(
        folder.path() / "records.db",
        {.kind = JobKind::Word, .output_path = folder.path() / name, .mapping = {{U"[姓名1]", U"张三"}}});
    EXPECT_EQ(to_utf8(record.mapping.at(0).at(2)), count) << name;
  }
}

TEST(OutputText, OnlyLoneLineFeedsAreConverted) {
  EXPECT_EQ(to_utf8(with_line_ends(U"\na\r\nb\n\nc\r", U"\r\n")), "\r\na\r\nb\r\n\r\nc\r");
}

}  // namespace
}  // namespace velmora::records
