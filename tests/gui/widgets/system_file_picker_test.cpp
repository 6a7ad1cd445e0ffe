/*
 * Checks the single file type that a save dialog offers and the path it returns.
 */
#include "gui/widgets/system_file_picker.h"

#include <gtest/gtest.h>

#include "gui/dialog_answers.h"

namespace velmora::gui {
namespace {

TEST(SaveDialog, OffersOneTypeBesideAllFiles) {
  // The path's extension picks the Word entry whatever its case. ".hidden" counts as a name
  // without an extension, so the filter's own pattern decides.
  const std::tuple<QString, Path, std::string> cases[] = {
      {"Word (*.docx *.doc);;PDF (*.pdf)", "a/b.DOCX", "Word (*.docx *.doc)|*.docx"},
      {" 文本 ", "b.txt", "文本 (*.txt)|*.txt"},
      {"PDF (*.PDF)", ".hidden", "PDF (*.PDF)|*.pdf"},
      {"", "", "文件 (*.docx)|*.docx"},
  };
  for (const auto& [filter, path, first_pair] : cases) {
    // The list separates its parts with null characters, which are made visible for the
    // comparison.
    EXPECT_EQ(save_filter_for(filter, path).win32_list().replace(QChar::Null, '|').toStdString(),
              first_pair + "|所有文件 (*.*)|*.*||");
  }
}

TEST(SaveDialog, NamesOnlyAFileThatTheUserChose) {
  const TemporaryFolder folder;
  const auto prompt = [](const Path& typed) {
    const auto answer = test::choose_file(typed);
    return prompt_save_file_path(nullptr, "下载", "合同.docx", "Word 文档 (*.docx)");
  };
  // The empty answer cancels, and the suggested name must not be returned then.
  EXPECT_EQ(prompt({}), Path());
  EXPECT_EQ(prompt(folder.path() / "副本"), folder.path() / "副本.docx");
}

}  // namespace
}  // namespace velmora::gui
