/*
 * Checks that RequestLock excludes other processes through a file lock, lets go when the holder
 * dies, and throws where the lock file can't be opened.
 */
#include "core/anonymization/arbiter/run_files.h"

#include <gmock/gmock.h>

#include <future>
#include <thread>

#include "base/error.h"
#include "base/process.h"
#include "support/fake_programs.h"

namespace velmora::arbiter {
namespace {

TEST(RequestLock, WaitsForALiveHolderButNotForADeadOne) {
  write_run_stats({});  // makes the folder
  const test::FakePrograms programs;
  // The script locks descriptor 9 and then becomes sleep, which inherits it, so the lock lasts as
  // long as that process.
  const Path holder = programs.add("holder", R"(exec 9>"$1"; flock 9; touch "$HERE/held"; exec sleep 600)");
  std::jthread other_process([&](const std::stop_token& stop) {
    run_program({.program = holder, .arguments = {path_to_utf8(lock_file_path())}}, stop);
  });
  while (!is_file(programs.folder() / "held")) std::this_thread::yield();

  auto entered = std::async(std::launch::async, [] { const RequestLock lock; });
  EXPECT_EQ(entered.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  // Stopping the holder frees the lock; entered.get() would block for good otherwise.
  other_process.request_stop();
  entered.get();

  EXPECT_FALSE(is_file(lock_file_path()));
}

TEST(RequestLock, AnUnusableLockFileIsAnErrorAndNoStall) {
  // A directory in the lock file's place can't be opened as one.
  std::filesystem::create_directories(lock_file_path());
  EXPECT_THROW(RequestLock(), Error);

  std::filesystem::remove(lock_file_path());
  const RequestLock lock;
  EXPECT_EQ(status(lock_file_path().parent_path()).permissions(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace velmora::arbiter
