/*
 * Checks which sibling folders the sweep removes, by prefix and by age.
 */
#include "base/files.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(TemporaryFolder, RemovesOnlyOldSiblingsOfItsPrefix) {
  const TemporaryFolder abandoned("swept-");
  const TemporaryFolder in_use("swept-");
  const TemporaryFolder other("spared-");
  write_file_atomically(abandoned.path() / "converted.docx", "unmasked");
  for (const Path& old : {abandoned.path(), other.path()}) {
    // Set back after the file is written, since writing into a folder renews its time. `in_use`
    // keeps its fresh time and so must survive.
    last_write_time(old, last_write_time(old) - std::chrono::hours(2));
  }
  TemporaryFolder("swept-").remove_abandoned_siblings();
  EXPECT_FALSE(is_folder(abandoned.path()));
  EXPECT_TRUE(is_folder(in_use.path()));
  EXPECT_TRUE(is_folder(other.path()));
}

}  // namespace
}  // namespace velmora
