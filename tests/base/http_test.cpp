/*
 * Runs the HTTP client against a scripted local server and checks what is sent, how each kind of
 * failure is reported, and what a download leaves on disk.
 */
#include "base/http.h"

#include <gmock/gmock.h>

#include <QByteArray>

#include "support/chat_server.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::ChatAnswer;
using Kind = HttpError::Kind;

const std::string CLOSED_URL = "http://127.0.0.1:" + std::to_string(test::CLOSED_PORT);

std::optional<Kind> failure_of(const HttpRequest& request, const std::stop_token& stop = {}) {
  try {
    http_send(request, stop);
    return std::nullopt;
  } catch (const HttpError& error) {
    return error.kind();
  }
}

TEST(Http, PostsPastAProxyAndFollowsNoRedirect) {
  // Nothing listens at this proxy, so a request sent through it would fail. The exceptions are
  // unset so that they cannot be what bypasses it.
  qputenv("http_proxy", CLOSED_URL.c_str());
  qunsetenv("no_proxy");
  qunsetenv("NO_PROXY");
  test::ChatServer server;
  server.script({{.status = 307, .text = "moved", .headers = {{"Location", server.url("/elsewhere")}}}});

  const HttpResponse response = http_send(
      {.url = server.url("/x"), .headers = {{"Authorization", "Bearer k"}}, .body = R"({"a":"甲"})"});

  EXPECT_EQ(response.status, 307);
  EXPECT_EQ(response.body, "moved");
  // A followed redirect would have made a second request.
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests()[0].headers.at("Authorization"), "Bearer k");
  EXPECT_EQ(server.requests()[0].body["a"], "甲");
  // Both only look local: the first host merely begins with the address, and in the second
  // "localhost" is the user name before the real host.
  EXPECT_FALSE(is_loopback_url("http://127.0.0.1.example.com/"));
  EXPECT_FALSE(is_loopback_url("http://localhost@example.com/"));
}

TEST(Http, TellsItsFailuresApart) {
  test::ChatServer server;
  std::stop_source stop;
  server.respond_with([&](const test::ChatRequest&) {
    // Stopping from inside the handler makes sure that the request is already under way. The long
    // timeout of the first call cannot be what ends it, and the later calls do not use this token.
    stop.request_stop();
    return ChatAnswer::hang();
  });

  EXPECT_EQ(failure_of({.url = server.url(), .body = "", .timeout = 10min}, stop.get_token()), Kind::Stopped);
  EXPECT_EQ(failure_of({.url = server.url(), .body = "", .timeout = 50ms}), Kind::TimedOut);
  EXPECT_EQ(failure_of({.url = CLOSED_URL}), Kind::Connection);
  EXPECT_EQ(failure_of({.url = server.url("/api/tags"), .max_response_bytes = 4}), Kind::TooLarge);
  // The line break in the value would begin a second header.
  EXPECT_EQ(failure_of({.url = server.url(), .headers = {{"Key", "a\r\nHost: b"}}}), Kind::BadRequest);
  EXPECT_EQ(failure_of({.url = "file:///etc/passwd"}), Kind::BadRequest);
}

TEST(Http, ADownloadAppearsWholeOrNotAtAll) {
  test::ChatServer server;
  const std::string bytes(300'000, 'm');
  server.serve("/model", ChatAnswer::raw(200, bytes));
  const TemporaryFolder folder;
  const Path file = folder.path() / "model";

  EXPECT_THROW(http_download({.url = server.url("/missing")}, file), HttpError);
  // A failed download must not leave a partial file behind either.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

  std::pair<std::int64_t, std::int64_t> last;
  http_download({.url = server.url("/model")}, file, [&](auto received, auto total) {
    last = {received, total};
  });
  // Compared outside the macro, so that a failure does not print 300,000 bytes.
  EXPECT_TRUE(read_file(file) == bytes);
  EXPECT_THAT(last, testing::Pair(300'000, 300'000));
}

}  // namespace
}  // namespace velmora
