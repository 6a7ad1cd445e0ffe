/*
 * Runs the starter against a local test server and a shell script in place of the ollama program.
 * The server's answer on /api/version decides whether the service counts as running, and the
 * script leaves marker files that show when it was started and ended. The tests change the answers
 * while a check is waiting in another thread.
 */
#include "core/ollama_starter.h"

#include <gmock/gmock.h>

#include <future>

#include "support/chat_server.h"
#include "support/fake_programs.h"

namespace velmora {
namespace {

using test::ChatAnswer;
using testing::HasSubstr;

class Ollama : public testing::Test {
protected:
  Ollama() {
    // Keeps an installed ollama from being started by the tests.
    programs.hide_real_programs();
    server.serve("/api/version", ChatAnswer::raw(503));
  }

  void install() const {
    // The script touches a file named after its first argument. The sleep runs in the background
    // because a shell handles a signal during wait at once, but during a foreground command only
    // after that has ended.
    programs.add("ollama", R"(trap 'touch "$HERE/ended"; exit' TERM; touch "$HERE/$1"; sleep 600 & wait)");
  }
  bool happened(const char* event) const { return is_file(programs.folder() / event); }

  // Runs the self-check until the server program has been started.
  std::future<ServiceStatus> begin_check(const std::stop_token& stop = {}) {
    auto status = std::async(std::launch::async, [this, stop] {
      // With an hour to wait, a check that returns soon cannot owe it to the timeout.
      return starter.llm_service_status(DEFAULT_OLLAMA_MODEL, std::chrono::hours(1), stop);
    });
    while (!happened("serve")) std::this_thread::yield();
    return status;
  }

  test::FakePrograms programs;
  test::ChatServer server;
  // Needs the server's address, so it is declared after the server.
  OllamaStarter starter{server.url()};
};

TEST_F(Ollama, StartsAServerAndEndsIt) {
  install();
  auto status = begin_check();
  // Set only after the program has started, so the check must go on asking until the answer
  // changes.
  server.serve("/api/version", ChatAnswer::raw(200));

  EXPECT_EQ(status.get().message, "本地 LLM 服务就绪。");
  // The server outlives the check that started it and ends with stop_ollama.
  EXPECT_FALSE(happened("ended"));
  starter.stop_ollama();
  EXPECT_TRUE(happened("ended"));
}

TEST_F(Ollama, GivesUpWithoutAProgramOnItsExitAndOnAStop) {
  EXPECT_THAT(starter.llm_service_status().message, HasSubstr("未能启动"));

  programs.add("ollama", "exit 1");
  // The program exits at once, and the starter must notice this instead of waiting out the hour.
  EXPECT_FALSE(starter.start_local_ollama(std::chrono::hours(1)));

  install();
  std::stop_source stop;
  auto status = begin_check(stop.get_token());
  stop.request_stop();
  EXPECT_FALSE(status.get().ready);
}

TEST_F(Ollama, ReusesARunningServerAndChecksItsModels) {
  install();
  server.serve("/api/version", ChatAnswer::raw(200));
  // A model without a name is passed over and a missing list counts as empty, but an array at the
  // top is a failed query.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"models": [{"name": "qwen3:4b"}, {}]})", "未找到模型 qwen3:8b"},
      {"{}", "未找到模型"},
      {"[]", "查询模型列表失败"},
  };
  for (const auto& [list, message] : cases) {
    server.serve("/api/tags", ChatAnswer::raw(200, list));
    const ServiceStatus status = starter.llm_service_status();
    EXPECT_FALSE(status.ready);
    EXPECT_THAT(status.message, HasSubstr(message));
  }
  // The running server was used, so no second one was started.
  EXPECT_FALSE(happened("serve"));
}

}  // namespace
}  // namespace velmora
