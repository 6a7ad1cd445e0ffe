/*
 * Checks owner-only folder permissions and the numbering that gives an export a free name.
 */
#include "core/dir_layout.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(DirLayout, PerUserFoldersAreOwnerOnly) {
  for (const Path& folder : {config_dir(), data_dir(), text_exports_dir()}) {
    EXPECT_EQ(status(folder).permissions(), std::filesystem::perms::owner_all) << folder;
  }
}

TEST(DirLayout, AnExportNeverTakesAnExistingName) {
  const TemporaryFolder folder;
  write_file_atomically(folder.path() / "合同.txt", "first");
  // The link's target does not exist, so a check that follows links would call (2) free; it must
  // count as taken.
  create_symlink("gone", folder.path() / "合同 (2).txt");
  EXPECT_EQ(allocate_export_path(folder.path(), "合同.txt"), folder.path() / "合同 (3).txt");
}

}  // namespace
}  // namespace velmora
