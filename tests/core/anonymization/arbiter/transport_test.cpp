/*
 * Checks the HTTP requests built for Ollama's native protocol and for the compatible one, first
 * without a network and then against a scripted server. The settings pass through chat_request,
 * which fixes the address, the timeout and the body, and chat_completion sends that request and
 * takes the text out of the reply.
 */
#include "core/anonymization/arbiter/transport.h"

#include <gmock/gmock.h>

#include "core/anonymization/arbiter/prompt.h"
#include "core/machine_probe.h"
#include "support/arbiter_model.h"

namespace velmora::arbiter {
namespace {

using test::arbiter_config;
using test::ChatAnswer;

Json body_for(const ModelArbiterConfig& config) {
  return Json::parse(chat_request(config, Json::array()).body.value());
}

TEST(ArbiterTransport, ReplacesOnlyAHostThatIsLocalhost) {
  // Each row holds provider, base address and expected address. The host must equal localhost as a
  // whole, so neither a path segment of that name nor localhost.example is touched. The native
  // protocol also drops a trailing /v1.
  const std::array<const char*, 3> cases[] = {
      {"ollama", "http://localhost:11434/v1", "http://127.0.0.1:11434/api/chat"},
      {"ollama", "http://10.0.0.5:11434", "http://10.0.0.5:11434/api/chat"},
      {"other", "http://localhost/localhost/v1", "http://127.0.0.1/localhost/v1/chat/completions"},
      {"other", "https://localhost.example/v1", "https://localhost.example/v1/chat/completions"},
  };
  for (const auto& [provider, base_url, url] : cases) {
    EXPECT_EQ(chat_request(arbiter_config(base_url, provider), {}).url, url);
  }
}

TEST(ArbiterTransport, OllamaOptionsFollowTheSettings) {
  ModelArbiterConfig config = arbiter_config("http://h");
  config.timeout_seconds = 300;
  // The setting of 300 seconds comes out as 90.
  EXPECT_EQ(chat_request(config, {}).timeout, std::chrono::seconds(90));
  EXPECT_EQ(body_for(config)["format"], output_schema());
  EXPECT_EQ(dump_json(body_for(config)["options"]), R"({"temperature":0.0,"num_predict":-1})");

  config.think = false;
  // Pairs of num_ctx and the resulting num_predict, which was -1 before think was switched off.
  // 6000 gives its half, 3000, while 16384 is held at 4096 and 2048 gets 1536, more than its half.
  for (const auto& [num_ctx, limit] : {std::pair{0, 4096}, {2048, 1536}, {16384, 4096}, {6000, 3000}}) {
    config.num_ctx = num_ctx;
    EXPECT_EQ(body_for(config)["options"]["num_predict"], limit);
  }

  config.num_gpu = 0;
  // The loop has left num_ctx at 6000, and num_predict is still worked out from that, giving 3000,
  // although extra_body replaces num_ctx itself with 9. The "stream" member of extra_body must not
  // win, since the reply is read as one piece.
  config.extra_body = Json::parse(R"({"options": {"num_ctx": 9}, "stream": true})");
  const Json body = body_for(config);
  EXPECT_EQ(body["format"], "json");
  EXPECT_EQ(body["stream"], false);
  EXPECT_EQ(dump_json(body["options"]),
            R"({"temperature":0.0,"num_ctx":9,"num_predict":3000,"num_gpu":0,"num_thread":)" +
                std::to_string(recommended_num_thread()) + "}");
}

TEST(ArbiterTransport, SpeaksBothProtocolsAndGivesTheKeyOnlyToOne) {
  test::ChatServer server;
  // The second answer serves the second and the third request. Its content is empty, so the native
  // protocol falls back to the thinking text, whereas the compatible one can't read that shape and
  // throws.
  server.script(
      {ChatAnswer::says("好"), ChatAnswer::raw(200, R"({"message":{"content":"","thinking":"想"}})")});
  ModelArbiterConfig compatible = arbiter_config(server.url("/v1"), "other");
  compatible.extra_body = {{"temperature", 1}};
  const Json messages = build_messages(U"张三", {U"张\"", U"三"});

  EXPECT_EQ(chat_completion(compatible, messages), "好");
  EXPECT_EQ(chat_completion(arbiter_config(server.url("/v1")), messages), "想");
  EXPECT_THROW(chat_completion(compatible, messages), Error);

  const auto requests = server.requests();
  EXPECT_EQ(requests[0].headers.at("Authorization"), "Bearer sk-test");
  // Here extra_body does override a setting.
  EXPECT_EQ(requests[0].body["temperature"], 1);
  EXPECT_EQ(requests[0].body["response_format"]["json_schema"]["schema"], output_schema());
  EXPECT_EQ(requests[0].body["messages"].size(), 14);
  // Candidates are written as a JSON array, so the quotation mark inside the first one is escaped.
  EXPECT_EQ(requests[0].prompt(), "句子：张三\n候选：[\"张\\\"\", \"三\"]");
  EXPECT_EQ(requests[1].path, "/api/chat");
  EXPECT_FALSE(requests[1].headers.contains("Authorization"));
}

}  // namespace
}  // namespace velmora::arbiter
