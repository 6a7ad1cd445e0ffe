#include "doc/review/zhipu_request_thread.h"

#include <gmock/gmock.h>

#include <sstream>

#include "support/chat_server.h"
#include "support/fake_programs.h"

namespace velmora::review {
namespace {

using test::ChatAnswer;

TEST(ZhipuRequestThread, GivesOneReplyAndItsStatus) {
  test::ChatServer server;
  server.script({ChatAnswer::says("可以"), ChatAnswer::raw(401, "bad key secret"), ChatAnswer::hang()});
  const std::string head =
      R"({"api_key":"secret","url":")" + server.url("/chat/completions") + R"(","payload":)";
  const auto failure = [](const std::string& type, std::string_view message) {
    return R"({"ok": false, "error_type": ")" + type + R"(", "error": ")" + std::string(message) + "\"}";
  };
  const std::tuple<std::string, int, std::string> cases[] = {
      {head + R"({},"timeout_sec":0})", 0, R"({"ok": true, "text": "可以"})"},
      {head + "{}}", 4, failure("error", KEY_REFUSED_MESSAGE)},
      {head + R"({},"timeout_sec":"0.05"})", 3, failure("timeout", TIMEOUT_MESSAGE)},
      {head + "[]}", 2, failure("bad_request", "url and payload required")},
      {head + R"({},"timeout_sec":"soon"})", 2, failure("bad_request", "timeout_sec is not a number")},
      {R"({"api_key":"secret)", 2, failure("bad_request", "request is not a JSON object")},
      {"\uFEFF{}", 2, failure("bad_request", "request is not a JSON object")},
  };
  for (const auto& [request, status, reply] : cases) {
    std::istringstream in(request);
    std::ostringstream out;
    EXPECT_EQ(run_once_from_stdin(in, out), status);
    EXPECT_EQ(out.str(), reply);
  }
}

TEST(ZhipuRequestThread, AChildThatCrashesIsAFailedRequestAndNeverSawTheKeyInItsArguments) {
  const test::FakePrograms programs;
  const Path child =
      programs.add("child", R"(echo "$@" >"$HERE/arguments"; echo '{"ok":true,"text":""}'; kill -9 $$)");
  EXPECT_THROW(request_in_child(child, {"https://example.com", "secret"}), Error);
  EXPECT_EQ(read_file(programs.folder() / "arguments"), "--zhipu-request-thread\n");
}

}  // namespace
}  // namespace velmora::review
