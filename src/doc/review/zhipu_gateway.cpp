/*
 * Sends one chat request over HTTP and returns the reply text, turning failures into exceptions
 * with a message for the user. Transport errors are caught first, then the status is checked, and
 * only then is the body parsed and its finish reason examined.
 */
#include "doc/review/zhipu_gateway.h"

#include <algorithm>

#include "base/http.h"
#include "core/anonymization/arbiter/transport.h"

namespace velmora::review {
namespace {

constexpr double SECONDS_PER_DAY = 86'400;

HttpResponse send(const ChatCall& call) {
  // Negative limits become 0 and very long ones a day, which keeps the conversion to milliseconds
  // in range.
  const std::chrono::duration<double> timeout(std::clamp(call.timeout_sec, 0.0, SECONDS_PER_DAY));
  try {
    return http_send({
        .url = call.url,
        .headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + call.api_key}},
        .body = dump_json(call.payload),
        .timeout = std::chrono::ceil<std::chrono::milliseconds>(timeout),
    });
  } catch (const HttpError& error) {
    if (error.kind() == HttpError::Kind::TimedOut) throw TimeoutError();
    throw Error(std::string("未能访问审核服务：") + error.what());
  }
}

void require_accepted(const HttpResponse& response) {
  if (response.ok()) return;
  if (response.status == 401 || response.status == 403) throw ApiKeyError(std::string(KEY_REFUSED_MESSAGE));
  const char* advice = response.status == 429 ? "请求过于频繁或账户额度不足，请稍后重试或检查账户。"
                       : response.status >= 500 ? "服务暂时不可用，请稍后重试。"
                                                : "请检查 review_service.json 中的服务地址和模型名称。";
  throw Error("审核服务未受理请求（HTTP " + std::to_string(response.status) + "）：" + advice);
}

}  // namespace

std::string post_chat_completions(const ChatCall& call) {
  const HttpResponse response = send(call);
  require_accepted(response);
  const Json answer = parse_json(response.body).value_or(Json());
  auto content = arbiter::openai_content(answer);
  if (!content) throw Error("审核服务返回的内容无法识别，本次审核未完成。");
  // Comes after the content check because front() needs a non-empty `choices`.
  const std::string ending = text_form(member(answer["choices"].front(), "finish_reason"));
  // A reply cut short is refused whole, since its text alone would not show that something is
  // absent.
  if (ending == "length" || ending == "sensitive" || ending == "content_filter") {
    throw Error("审核服务的回答因长度或内容限制而中断，本次审核未完成。");
  }
  return *std::move(content);
}

}  // namespace velmora::review
