#include <gtest/gtest.h>

#include "fuzz/targets.h"
#include "support/sandbox.h"

namespace velmora::fuzz {
namespace {

// The corpus holds the fuzzers' seeds, and every input that once showed a fault.
TEST(Replay, EveryInputOfTheCorpusIsServedOrSoundlyRefused) {
  for (const auto& folder : std::filesystem::directory_iterator(test::source_path("fuzz/corpus"))) {
    const Target* target = std::ranges::find(TARGETS, folder.path().filename().string(), &Target::name);
    ASSERT_NE(target, std::end(TARGETS)) << folder.path();
    for (const auto& input : std::filesystem::directory_iterator(folder)) {
      EXPECT_NO_THROW(target->run(read_file(input.path()))) << input.path();
    }
  }
}

}  // namespace
}  // namespace velmora::fuzz
