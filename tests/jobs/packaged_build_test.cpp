/*
 * Runs an installed copy of the program that has yet to unpack its models. Two processes started
 * together must share the provisioning and still do their jobs, and a missing configuration must
 * reach the worker's caller as a failure.
 */
#include <gmock/gmock.h>

#include <future>

#include "base/process.h"
#include "jobs/weights_provision.h"
#include "support/installation.h"
#include "support/sandbox.h"

namespace velmora::jobs {
namespace {

using testing::HasSubstr;

TEST(PackagedBuild, FirstRunsAtTheSameMomentBothProvisionAndMask) {
  const test::Installation installation;
  // Were the models already in place, the two runs would have nothing to compete for.
  ASSERT_TRUE(needs_provisioning(installation.program().parent_path()));
  const TemporaryFolder folder;
  copy(test::source_path("examples/contract.txt"), folder.path());

  // On its own thread, since run_program returns only when the process has ended.
  auto worker = std::async(std::launch::async, [&] {
    return run_program(
        {installation.program(), {"--worker"}, R"({"cmd":"mask","id":"1","text":"联系人：王建国"})"});
  });
  const ProcessResult masking =
      run_program({installation.program(), {"--mask", path_to_utf8(folder.path() / "contract.txt")}});

  ASSERT_TRUE(masking.succeeded()) << masking.error_output;
  EXPECT_THAT(read_file(folder.path() / "contract_脱敏.txt"), HasSubstr("[机构1]"));
  // get() waits for the worker, so provisioning is over before the last check.
  EXPECT_THAT(worker.get().output, HasSubstr("联系人：[姓名1]"));
  EXPECT_FALSE(needs_provisioning(installation.program().parent_path()));
}

TEST(PackagedBuild, WithoutItsConfigurationEveryJobSaysSo) {
  const test::Installation installation;
  // The worker reports this as an event on its output instead of ending silently.
  remove(installation.app_root() / "bootstrap.json");
  const ProcessResult worker =
      run_program({installation.program(), {"--worker"}, R"({"cmd":"mask","id":"1","text":"甲"})"});
  EXPECT_THAT(worker.output, testing::AllOf(HasSubstr("failed"), HasSubstr("初始化配置缺失")));
}

}  // namespace
}  // namespace velmora::jobs
