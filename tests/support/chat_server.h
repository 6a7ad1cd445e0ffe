// A language-model service on a free loopback port. It speaks Ollama's protocol (/api/chat, /api/version,
// /api/tags) and the OpenAI-compatible one (any path that ends in /chat/completions).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/json.h"

namespace velmora::test {

struct ChatRequest {
  std::string path;
  std::map<std::string, std::string> headers;
  Json body;  // null when it is not JSON

  // The content of the last message.
  std::string prompt() const;
};

struct ChatAnswer {
  enum class Kind { Content, Raw, Hang };

  // The model's words, wrapped as the protocol of the request asks.
  static ChatAnswer says(std::string content) { return {Kind::Content, 200, std::move(content)}; }
  static ChatAnswer raw(int status, std::string body = {}) { return {Kind::Raw, status, std::move(body)}; }
  // Nothing, until the server is destroyed.
  static ChatAnswer hang() { return {Kind::Hang}; }

  Kind kind = Kind::Raw;
  int status = 500;
  std::string text;
  std::map<std::string, std::string> headers;
};

// Thread-safe.
class ChatServer {
public:
  // Runs on the server's threads, several at once when requests overlap.
  using Responder = std::function<ChatAnswer(const ChatRequest&)>;

  // Answers 500 until it is told otherwise.
  ChatServer();
  ~ChatServer();

  int port() const;
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string url(const std::string& path = {}) const;

  // One for each request to come; the last is repeated.
  void script(std::vector<ChatAnswer> answers);
  void respond_with(Responder responder);
  // What a GET of `path` gives. /api/version answers from the start, and /api/tags lists qwen3:8b.
  void serve(const std::string& path, ChatAnswer answer);

  // The POST requests so far, in the order of their arrival.
  std::vector<ChatRequest> requests() const;
  // Blocks until that many have arrived; false if they have not after a minute.
  bool wait_for_requests(std::size_t count) const;
  // The most POST requests that were ever being answered at one moment.
  int most_in_flight() const;

private:
  struct State;
  std::unique_ptr<State> state_;
};

// A loopback port on which connections are refused.
constexpr int CLOSED_PORT = 1;

}  // namespace velmora::test
