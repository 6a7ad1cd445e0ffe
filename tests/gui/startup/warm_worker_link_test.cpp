/*
 * Runs short shell scripts as the worker process and checks what the link reports about their
 * lines, exit and failures. The fixture turns the three signals into one list of strings, so a
 * test compares their order along with their content. Output arrives through the event loop, so
 * tests wait for an event before they read the list.
 */
#include "gui/startup/warm_worker_link.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "gui/waiting.h"

namespace velmora::gui {
namespace {

using test::eventually;
using ::testing::ElementsAre;

class WorkerLink : public ::testing::Test {
protected:
  WorkerLink() {
    QObject::connect(&link, &WarmWorkerLink::line_received,
                     [this](const QString& line) { events.push_back(line.toStdString()); });
    QObject::connect(&link, &WarmWorkerLink::exited,
                     [this](int code) { events.push_back("exited " + std::to_string(code)); });
    QObject::connect(&link, &WarmWorkerLink::start_failed, [this] { events.emplace_back("start failed"); });
  }

  void start_script(const QString& script, const QMap<QString, QString>& env = {}) {
    link.start({.program = "/bin/sh", .arguments = {"-c", script}, .env = env});
  }

  bool exited() const { return !events.empty() && events.back().starts_with("exited"); }

  std::vector<std::string> events;
  WarmWorkerLink link;
};

TEST_F(WorkerLink, DeliversEveryLineAndThenTheExitCode) {
  // The trailing "\r\r" is stripped but the "\r" inside "a\rb" stays, the empty line is kept, and
  // the invalid byte \377 becomes U+FFFD. The last line arrives although no newline ends it. The
  // script sees QUILLET_WORKER as 1 although 0 was passed in.
  start_script(
      R"(read job; printf '%s\r\r\n\na\rb\377\n%s' "$job" "$QUILLET_WORKER $OMP_NUM_THREADS"; exit 3)",
      {{"QUILLET_WORKER", "0"}, {"OMP_NUM_THREADS", "4"}});
  link.write_job("合同");
  ASSERT_TRUE(eventually([&] { return exited(); }));
  EXPECT_FALSE(link.is_running());
  EXPECT_THAT(events, ElementsAre("合同", "", "a\rb\uFFFD", "1 4", "exited 3"));
  EXPECT_THROW(link.write_job("late"), Error);
}

TEST_F(WorkerLink, RefusesJobsWithoutAWorkerThatReads) {
  link.start({.program = "/no/such/program"});
  EXPECT_THAT(events, ElementsAre("start failed"));
  EXPECT_THROW(link.write_job("job"), Error);
  // This process runs, but without a pipe to its input a job has nowhere to go.
  link.start({.program = "/bin/sleep", .arguments = {"600"}, .stdin_pipe = false});
  EXPECT_THROW(link.write_job("job"), Error);
  link.kill();
}

TEST_F(WorkerLink, AReplacedWorkerIsNotHeardAgain) {
  start_script("cat; echo old");
  link.write_job("unread");
  start_script("echo new");
  ASSERT_TRUE(eventually([&] { return exited(); }));
  EXPECT_THAT(events, ElementsAre("new", "exited 0"));
}

TEST_F(WorkerLink, AWorkerThatClosesItsOutputButRunsOnIsReportedAsExitedAndStopped) {
  // The exec keeps the process id that echo printed, so the first event leads to the folder of the
  // sleep under /proc.
  start_script("echo $$; printf last; exec >&-; exec sleep 600");
  ASSERT_TRUE(eventually([&] { return exited(); }));
  EXPECT_THAT(events, ElementsAre(testing::_, "last", "exited 1"));
  EXPECT_FALSE(link.is_running());
  EXPECT_FALSE(is_folder("/proc/" + events.front()));
  EXPECT_THROW(link.write_job("job"), Error);
}

TEST_F(WorkerLink, ADeafWorkerBlocksNoWriteAndIsKilledInTheEnd) {
  // An ignored signal stays ignored across exec, so the sleep cannot be ended with TERM.
  start_script("trap '' TERM; echo $$; exec sleep 600");
  // Far more than a pipe holds, and nobody reads it, so a blocking write would hang here.
  link.write_job(QByteArray(4'000'000, 'x'));
  ASSERT_TRUE(eventually([&] { return !events.empty(); }));
  link.stop(true);
  EXPECT_FALSE(is_folder("/proc/" + events.front()));
  EXPECT_EQ(events.size(), 1);
}

}  // namespace
}  // namespace velmora::gui
