/*
 * Checks which files are admitted before a job starts, by extension, platform and size, and which
 * file types the open dialogs offer. The machine is passed in as a value, so one test can play
 * several systems.
 */
#include "jobs/msword_gate.h"

#include <gmock/gmock.h>

namespace velmora::jobs {
namespace {

using convert::Platform;
using testing::Optional;
using testing::StartsWith;

TEST(MswordGate, AdmitsDocWhereItCanBeConverted) {
  const TemporaryFolder applications;
  // An empty folder stands for the applications, so Word can be missing first and installed later.
  const Machine mac{Platform::MacOs, nullptr, applications.path()};
  const Machine windows{Platform::Windows};
  const Machine other;
  EXPECT_THAT(reject_doc_if_unsupported("Report.DOC", other), Optional(StartsWith("当前系统不支持将 .doc")));
  // Only the last extension counts, and a bare ".doc" is a name without one.
  for (const char* name : {"a.docx", "a.doc.txt", ".doc"})
    EXPECT_EQ(reject_doc_if_unsupported(name, other), std::nullopt);
  EXPECT_EQ(reject_doc_if_unsupported("a.doc", windows), std::nullopt);
  EXPECT_THAT(reject_doc_if_unsupported("a.doc", mac), Optional(StartsWith("当前系统未检测到")));
  ensure_private_folder(applications.path() / "Microsoft Word.app");
  EXPECT_EQ(reject_doc_if_unsupported("a.doc", mac), std::nullopt);

  EXPECT_EQ(document_open_file_filter(other), "文档 (*.docx *.pdf)");
  // By now Word has been "installed" on this machine, hence the *.doc.
  EXPECT_EQ(review_open_file_filter(mac), "合同文件 (*.docx *.doc *.pdf)");
}

TEST(MswordGate, LimitsTheSize) {
  const TemporaryFolder folder;
  const Path file = folder.path() / "a.pdf";
  EXPECT_EQ(reject_if_file_too_large(file), "无法读取文件大小，请确认文件是否存在。");
  write_file_atomically(file, "");
  // Exactly 50 * 1024 * 1024 bytes still pass; one more is refused.
  std::filesystem::resize_file(file, 52'428'800);
  EXPECT_EQ(reject_if_file_too_large(file), std::nullopt);
  std::filesystem::resize_file(file, 52'428'801);
  EXPECT_EQ(reject_if_file_too_large(file), "单文件不能超过 50 MB，请压缩或拆分后再试。");
}

}  // namespace
}  // namespace velmora::jobs
