/*
 * Checks that placeholders are counted in the output file as it was written, and that line ends
 * are converted without doubling. The count is seen through append_record: the file is written
 * first, and the third column of the saved mapping row holds the result.
 */
#include "records/output_text.h"

#include <gtest/gtest.h>

#include "records/job_journal.h"
#include "support/docx_builder.h"

namespace velmora::records {
namespace {

TEST(OutputText, PlaceholdersAreCountedInTheFileThatWasWritten) {
  const TemporaryFolder folder;
  const std::string docx =
      test::DocxBuilder(test::paragraph("[NAME1]与[NAME1]") + test::paragraph("[NAME1]")).bytes();
  // There is no cross-reference table, so the reader has to find the objects by scanning.
  const std::string pdf =
      "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj 2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj "
      "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 99]/Contents 4 0 R/Resources<</Font<</F<</Type/Font"
      "/Subtype/Type1/BaseFont/Helvetica>>>>>>>>endobj 4 0 obj<<>>stream\n"
      "BT /F 12 Tf 9 50 Td ([NAME1] and [NAME1]) Tj ET\nendstream endobj trailer<</Root 1 0 R>>";
  // The suffix picks the reader, in any case and whatever the job kind: the same Word bytes give 3
  // as .Docx but 1 as .txt. A broken file also gives 1, so only 3 and 2 prove that a file was
  // read.
  const std::tuple<Path, std::string, std::string> cases[] = {{"a.Docx", docx, "3"},
                                                              {"a.PDF", pdf, "2"},
                                                              {"a.txt", docx, "1"},
                                                              {"broken.docx", "PK", "1"},
                                                              {"broken.pdf", "%PDF", "1"}};
  for (const auto& [name, bytes, count] : cases) {
    write_file_atomically(folder.path() / name, bytes);
    const auto record = append_record(
        folder.path() / "records.db",
        {.kind = JobKind::Word, .output_path = folder.path() / name, .mapping = {{U"[NAME1]", U"张三"}}});
    EXPECT_EQ(to_utf8(record.mapping.at(0).at(2)), count) << name;
  }
}

TEST(OutputText, OnlyLoneLineFeedsAreConverted) {
  // Converting the line feed of an existing \r\n would give \r\r\n.
  EXPECT_EQ(to_utf8(with_line_ends(U"\na\r\nb\n\nc\r", U"\r\n")), "\r\na\r\nb\r\n\r\nc\r");
}

}  // namespace
}  // namespace velmora::records
