// The arbiter's settings: model_arbiter.json in the configuration folder, and the key in the credential
// store. The file is how the window tells the worker. Thread-safe; nothing here throws.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "base/json.h"

namespace velmora::arbiter {

// Ollama takes no key, but settings without one are not usable. This one is no secret, and stays in the file.
constexpr auto PLACEHOLDER_KEY = "ollama";

struct ModelArbiterConfig {
  bool enabled = false;
  std::string provider = "siliconflow";
  std::string base_url = "https://api.siliconflow.cn/v1";
  std::string api_key;
  std::string model = "Qwen/Qwen3-8B";
  double temperature = 0;
  std::int64_t max_tokens = 0;  // 0: not limited by us
  std::int64_t timeout_seconds = 90;
  Json extra_body = Json::object();  // further members of the request; Ollama takes only its "options"
  // These three reach Ollama only.
  std::int64_t num_ctx = 0;
  bool think = true;
  std::optional<std::int64_t> num_gpu;  // 0: pure CPU
  // Also ask about chunks in which nothing was detected.
  bool recover_in_empty_segments = false;

  bool is_usable() const;
  // Otherwise the service is taken to be OpenAI-compatible.
  bool uses_ollama_native() const;
};

// Whether VX_DISABLE_LLM overrides the file.
bool disabled_by_environment();

// Reads the file anew. A missing or broken one gives the disabled defaults, a broken one with a logged
// warning. The cloud default stands in for a missing `base_url` only when the file names its provider. The
// credential store is asked only when the settings are enabled, and its key holds over the file's.
ModelArbiterConfig load_config(const std::stop_token& stop = {});

// The members of the file as they stand: empty when there is no file, nothing when it is broken.
std::optional<Json> read_config_fields();

enum class ConfigUpdate {
  Written,
  KeyLeftInFile,  // written, but no credential store took the key
  Failed,         // the file is as it was; a broken one is never replaced
};

// Merges the members of `fields` into the file, atomically and for its owner's eyes only. A key among them,
// or in the file, moves to the credential store, which may block. Any outcome but Written is logged.
ConfigUpdate update_config_fields(const Json& fields, const std::stop_token& stop = {});

// Throws Error when the configuration folder cannot be made.
Path config_path();

}  // namespace velmora::arbiter
