// One chat request, in Ollama's own protocol or in the OpenAI-compatible one.
#pragma once

#include <string>

#include "base/http.h"
#include "core/anonymization/arbiter/settings.h"

namespace velmora::arbiter {

// The server's address without "/v1", as Ollama's own paths need it. A host "localhost" becomes 127.0.0.1.
std::string service_root(const ModelArbiterConfig& config);

// What chat_completion sends.
HttpRequest chat_request(const ModelArbiterConfig& config, const Json& messages);

// The reply in an answer of the OpenAI-compatible protocol; nothing when it has another shape.
std::optional<std::string> openai_content(const Json& answer);

// The text of the model's reply. Holds the RequestLock for the exchange. Throws Error for any failure of the
// lock, the connection, the status or the shape of the answer; the message quotes none of the answer.
std::string chat_completion(const ModelArbiterConfig& config, const Json& messages);

}  // namespace velmora::arbiter
