/*
 * Runs small shell scripts as child processes to check what reaches them, what comes back, and how
 * each way of ending is told apart.
 */
#include "base/process.h"

#include <gmock/gmock.h>

#include <future>
#include <thread>

#include "support/fake_programs.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using End = ProcessResult::End;

TEST(Process, PassesArgumentsInputAndEnvironmentUntouched) {
  const test::FakePrograms programs;
  programs.add("echoer", R"(printf '%s|%s|' "$1" "$GREETING"; cat; echo oops >&2; exit 3)");
  // One MiB, which `cat` sends back while it reads. A runner that wrote all its input before
  // reading would block for ever, with both pipes full.
  const std::string more_than_a_pipe_holds(1 << 20, 'x');

  const ProcessResult result = run_program({.program = "echoer",
                                            .arguments = {"合同 $(id); *"},
                                            .input = more_than_a_pipe_holds,
                                            .environment = {{"GREETING", "你好"}}});

  EXPECT_EQ(result.end, End::Exited);
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_TRUE(result.output == "合同 $(id); *|你好|" + more_than_a_pipe_holds);
  EXPECT_EQ(result.error_output, "oops\n");
}

TEST(Process, TellsHowItEnded) {
  const test::FakePrograms programs;
  EXPECT_EQ(run_program({.program = "no-such-program"}).end, End::NotStarted);
  EXPECT_EQ(run_program({.program = programs.add("crasher", "kill -9 $$")}).end, End::Crashed);
  EXPECT_EQ(run_program({.program = programs.add("sleeper", "sleep 600"), .timeout = 50ms}).end,
            End::TimedOut);
}

TEST(Process, AStopEndsTheWholeGroupEvenIfItResists) {
  const test::FakePrograms programs;
  // The subshell inherits the ignored TERM and holds a lock through descriptor 9, as does its
  // `sleep`. "ready" appears only once the lock is held, so the stop cannot come too early.
  programs.add("parent", R"(trap '' TERM; (flock 9; touch "$HERE/ready"; sleep 600) 9>"$HERE/held" & wait)");
  std::stop_source stop;
  auto result = std::async([&] { return run_program({.program = "parent"}, stop.get_token()); });
  while (!is_file(programs.folder() / "ready")) std::this_thread::sleep_for(5ms);

  stop.request_stop();

  EXPECT_EQ(result.get().end, End::Stopped);
  // The lock is free only when every process holding the descriptor is gone. Waiting 30 seconds is
  // far less than the 600 of the `sleep`, so success means that it was ended.
  const Path lock_is_free = programs.add("check", R"(flock -w 30 "$HERE/held" true)");
  EXPECT_TRUE(run_program({.program = lock_is_free}).succeeded());
}

}  // namespace
}  // namespace velmora
