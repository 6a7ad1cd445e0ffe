// The HTTP exchange with Zhipu's chat-completions service, or with any that speaks the same protocol.
#pragma once

#include <string>

#include "base/error.h"
#include "base/json.h"

namespace velmora::review {

inline constexpr std::string_view KEY_REFUSED_MESSAGE =
    "审核服务拒绝了该 API 密钥，请检查密钥是否正确、有效。";
inline constexpr std::string_view TIMEOUT_MESSAGE = "等待审核服务回答超时，本次审核未完成，请稍后重试。";

// There is no key, or the service does not take it.
class ApiKeyError : public Error {
public:
  using Error::Error;
};

class TimeoutError : public Error {
public:
  TimeoutError() : Error(std::string(TIMEOUT_MESSAGE)) {}
};

struct ChatCall {
  std::string url;
  std::string api_key;
  Json payload = Json::object();
  double timeout_sec = 45;
};

// The text of the model's complete reply. Throws ApiKeyError, TimeoutError or another Error, none of which
// quotes the answer: a service may echo the key or the contract.
std::string post_chat_completions(const ChatCall& call);

}  // namespace velmora::review
