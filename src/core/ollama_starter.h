// Makes sure that an Ollama server answers on this machine. Nothing here throws or logs.
#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "base/files.h"

namespace velmora {

constexpr int OLLAMA_PORT = 11434;
constexpr auto DEFAULT_OLLAMA_MODEL = "qwen3:8b";

// "http://127.0.0.1:11434".
std::string local_ollama_url();

// The application's own ollama/ollama, else the first on the search path.
std::optional<Path> ollama_exe();
// The application's own ollama/models, when that folder exists.
std::optional<Path> local_models_dir();

struct ServiceStatus {
  bool ready = false;
  std::string message;  // one Chinese sentence for the user
};

// Whether the server at `url`, wherever that is, holds exactly `model`, tag included.
ServiceStatus model_status(const std::string& url, const std::string& model,
                           const std::stop_token& stop = {});

// Reuses a server that already answers, whoever started it. A server that this object started ends with it;
// no other is ever stopped. The calls block, and must not overlap.
class OllamaStarter {
public:
  static constexpr std::chrono::seconds DEFAULT_WAIT{90};

  // `url` is where the server is expected; the server is not told.
  explicit OllamaStarter(std::string url = local_ollama_url()) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }

  // True once a server answers. One that is still coming up after `wait` is left running.
  bool start_local_ollama(std::chrono::seconds wait = DEFAULT_WAIT, const std::stop_token& stop = {});

  // Starts the server if need be, and checks that it holds `model`.
  ServiceStatus llm_service_status(const std::string& model = DEFAULT_OLLAMA_MODEL,
                                   std::chrono::seconds wait = DEFAULT_WAIT,
                                   const std::stop_token& stop = {});

  void stop_ollama();

private:
  bool is_up(const std::stop_token& stop) const;
  void spawn(const Path& program);

  std::string url_;
  std::atomic<bool> running_ = false;
  std::jthread keeper_;  // runs the server, and ends it on a stop
};

}  // namespace velmora
