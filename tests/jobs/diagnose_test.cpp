/*
 * Runs the real program with --diagnose and judges it by output and exit code. For the arbiter it
 * puts a fake chat server behind two simultaneous processes and checks that their requests queue
 * up; for the hardware it plants a fake nvidia-smi.
 */
#include <gmock/gmock.h>

#include <future>
#include <thread>

#include "base/process.h"
#include "core/anonymization/arbiter/run_files.h"
#include "support/arbiter_model.h"
#include "support/fake_programs.h"
#include "support/sandbox.h"

namespace velmora::jobs {
namespace {

using testing::HasSubstr;

ProcessResult run_diagnose(const std::string& subject) {
  return run_program({.program = test::program_path("velmora"), .arguments = {"--diagnose", subject}});
}

TEST(Diagnose, TwoProcessesNeverHaveRequestsInFlightAtOnce) {
  test::ChatServer server;
  server.respond_with([](const test::ChatRequest&) {
    // A slow model gives the other process its chance to barge in.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return test::model_rules({{U"第八条", false, U"无"}});
  });
  test::enable_arbiter(server.url());

  // run_diagnose blocks until its process ends, so the second one needs a thread of its own to
  // overlap.
  auto other = std::async(std::launch::async, run_diagnose, "arbiter");
  const ProcessResult result = run_diagnose("arbiter");

  EXPECT_TRUE(other.get().succeeded());
  EXPECT_THAT(result.output, HasSubstr("  第八条              -> False  无\n  IPC/CPC          -> True"));
  // Two runs of two requests each; other.get() above has waited for the second process, so the
  // counts are final.
  EXPECT_EQ(server.requests().size(), 4);
  EXPECT_EQ(server.most_in_flight(), 1);
  EXPECT_EQ(arbiter::read_run_stats(), (arbiter::RunStats{2, 0}));
}

TEST(Diagnose, ReportsTheHardwareAndRefusesOtherSubjects) {
  const test::FakePrograms programs;
  programs.add("nvidia-smi", "echo 'Fake 3060, 12288'");

  EXPECT_THAT(run_diagnose("hardware").output, HasSubstr("显卡：Fake 3060（12288 MB 显存）"));
  // No arbiter is enabled in this test: a known subject that fails exits with 1, an unknown one
  // with 2.
  EXPECT_EQ(run_diagnose("arbiter").exit_code, 1);
  EXPECT_EQ(run_diagnose("printer").exit_code, 2);
}

}  // namespace
}  // namespace velmora::jobs
