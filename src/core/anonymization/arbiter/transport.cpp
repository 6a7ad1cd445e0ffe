/*
 * Builds a chat request for one of two protocols, sends it and takes the model's text out of the
 * answer. chat_completion drives it: chat_request picks the native or the OpenAI-compatible form,
 * post_json sends it under the RequestLock, and the matching reader picks out the content. The
 * provider setting decides both the form and the reader, so the two choices have to agree. An
 * answer of an unknown shape becomes an Error there.
 */
#include "core/anonymization/arbiter/transport.h"

#include <QUrl>

#include "core/anonymization/arbiter/prompt.h"
#include "core/anonymization/arbiter/run_files.h"
#include "core/machine_probe.h"

namespace velmora::arbiter {
namespace {

using std::chrono::seconds;

constexpr std::int64_t MAX_NATIVE_TIMEOUT_SECONDS = 90;
constexpr std::int64_t SECONDS_PER_DAY = 86'400;

// "localhost" may resolve to ::1 first, where Ollama does not listen.
std::string with_numeric_loopback(const std::string& address) {
  QUrl url(QString::fromStdString(address));
  if (url.host() != "localhost") return address;
  url.setHost("127.0.0.1");
  return url.toEncoded().toStdString();
}

// -1 is no limit: a model that thinks needs the room.
std::int64_t num_predict(const ModelArbiterConfig& config) {
  if (config.max_tokens > 0) return config.max_tokens;
  if (config.think) return -1;
  // Half the context, within bounds: num_ctx 0 counts as 8192 and gives 4096, 6000 gives 3000, and
  // 2048 gives 1024, which is raised to 1536.
  return std::clamp<std::int64_t>((config.num_ctx != 0 ? config.num_ctx : 8192) / 2, 1536, 4096);
}

Json native_options(const ModelArbiterConfig& config) {
  Json options = {{"temperature", config.temperature}};
  if (config.num_ctx > 0) options["num_ctx"] = config.num_ctx;
  options["num_predict"] = num_predict(config);
  if (config.num_gpu) options["num_gpu"] = *config.num_gpu;
  // An unset num_gpu does not equal 0, so the thread count is sent only when pure CPU was asked
  // for.
  if (config.num_gpu == 0) options["num_thread"] = recommended_num_thread();
  // Merged last, so the user's own options override those set above.
  if (const Json& extra = member(config.extra_body, "options"); extra.is_object()) options.update(extra);
  return options;
}

HttpRequest native_request(const ModelArbiterConfig& config, const Json& messages) {
  const Json body = {
      {"model", config.model},
      {"messages", messages},
      {"stream", false},
      {"format", config.num_gpu == 0 ? Json("json") : output_schema()},
      {"think", config.think},
      {"keep_alive", "30m"},
      {"options", native_options(config)},
  };
  // Here the setting can only shorten the wait: 30 stays 30, while 0, a negative value or 300 all
  // give 90.
  const bool within_limit = config.timeout_seconds > 0 && config.timeout_seconds < MAX_NATIVE_TIMEOUT_SECONDS;
  return {.url = service_root(config) + "/api/chat",
          .body = dump_json(body),
          .timeout = seconds(within_limit ? config.timeout_seconds : MAX_NATIVE_TIMEOUT_SECONDS)};
}

HttpRequest openai_request(const ModelArbiterConfig& config, const Json& messages) {
  const Json schema = {{"name", "vadedar_decision"}, {"schema", output_schema()}, {"strict", true}};
  Json body = {
      {"model", config.model},
      {"messages", messages},
      {"temperature", config.temperature},
      {"response_format", {{"type", "json_schema"}, {"json_schema", schema}}},
  };
  if (config.max_tokens > 0) body["max_tokens"] = config.max_tokens;
  // Replaces whole members: a response_format in extra_body takes the place of the schema above.
  body.update(config.extra_body);
  return {.url = with_numeric_loopback(config.base_url) + "/chat/completions",
          .headers = {{"Authorization", "Bearer " + config.api_key}},
          .body = dump_json(body),
          .timeout = seconds(std::clamp<std::int64_t>(config.timeout_seconds, 0, SECONDS_PER_DAY))};
}

// A model that ran out of room while thinking may have left its answer there.
std::optional<std::string> native_content(const Json& answer) {
  const Json& message = member(answer, "message");
  // A missing or null message passes this test and gives the text form of an absent member; an
  // answer that is no object gives nothing.
  if (!answer.is_object() || (truth_value(message) && !message.is_object())) return std::nullopt;
  const Json& content = member(message, "content");
  return text_form(truth_value(content) ? content : member(message, "thinking"));
}

// Null for an answer that is not JSON.
Json post_json(const HttpRequest& request) {
  // Taken before sending, so the wait for a turn does not use up the request's time-out. It is
  // held until the response has been read.
  const RequestLock lock;
  const HttpResponse response = http_send(request);
  require_ok(response);
  // Both content readers reject a null, so an answer that is not JSON ends as the same Error as
  // one of the wrong shape.
  return parse_json(response.body).value_or(Json());
}

}  // namespace

std::string service_root(const ModelArbiterConfig& config) {
  std::string root = with_numeric_loopback(config.base_url);
  // Only a "/v1" at the very end is cut, which relies on config_from having removed trailing
  // slashes from base_url.
  if (root.ends_with("/v1")) root.resize(root.size() - 3);
  while (root.ends_with('/')) root.pop_back();
  return root;
}

HttpRequest chat_request(const ModelArbiterConfig& config, const Json& messages) {
  HttpRequest request =
      config.uses_ollama_native() ? native_request(config, messages) : openai_request(config, messages);
  request.headers.emplace(request.headers.begin(), "Content-Type", "application/json");
  return request;
}

std::optional<std::string> openai_content(const Json& answer) {
  const Json& choices = member(answer, "choices");
  // The check for an empty list must come first, since front() needs an element.
  if (!choices.is_array() || choices.empty()) return std::nullopt;
  const Json& content = member(member(choices.front(), "message"), "content");
  // A null content, unlike in the native reader, is no reply at all and makes chat_completion
  // throw.
  return content.is_string() ? std::optional(text_form(content)) : std::nullopt;
}

std::string chat_completion(const ModelArbiterConfig& config, const Json& messages) {
  const Json answer = post_json(chat_request(config, messages));
  auto content = config.uses_ollama_native() ? native_content(answer) : openai_content(answer);
  if (!content) throw Error("服务返回的内容无法识别。");
  return *std::move(content);
}

}  // namespace velmora::arbiter
