/*
 * Turns the JSON settings file into a ModelArbiterConfig and merges changes back into it, keeping
 * the API key in the credential store where possible. Loading goes from read_config_fields through
 * config_from, then applies the environment's switch, and last asks the store for the key.
 * Updating reads the same raw members, moves the key out of them and writes the file. Both start
 * with require_config_fields, whose Error for a broken file ends an update before anything is
 * written.
 */
#include "core/anonymization/arbiter/settings.h"

#include <mutex>

#include "base/environment.h"
#include "base/error.h"
#include "base/log.h"
#include "base/secrets.h"
#include "core/dir_layout.h"
#include "core/ollama_starter.h"

namespace velmora::arbiter {
namespace {

constexpr auto SECRET_NAME = "model_arbiter_api_key";

std::string key_in(const Json& fields) {
  return trim_utf8(text_form(member(fields, "api_key")));
}

Json require_config_fields() {
  if (auto fields = read_config_fields()) return *std::move(fields);
  throw Error("model_arbiter.json cannot be read as a JSON object");
}

// An object, or a list of [name, value] pairs.
std::optional<Json> map_form(const Json& value) {
  // [["a", 1], ["b", 2]] becomes {"a": 1, "b": 2}, and of two pairs with one name the later holds.
  // A value that counts as false gives an empty object; an entry that is no pair makes the whole
  // value bad.
  if (value.is_object()) return value;
  Json map = Json::object();
  if (!truth_value(value)) return map;
  for (const Json& pair : value) {
    if (!pair.is_array() || pair.size() != 2) return std::nullopt;
    map[text_form(pair[0])] = pair[1];
  }
  return map;
}

// Each reader leaves a field as it is when the file lacks the member.
class FieldReader {
public:
  explicit FieldReader(const Json& fields) : fields_(fields) {}

  // A member that is present but null still sets a flag, whereas text() takes null as missing.
  void flag(const char* name, bool& field) const {
    if (fields_.contains(name)) field = truth_value(member(fields_, name));
  }
  void text(const char* name, std::string& field) const {
    if (!member(fields_, name).is_null()) field = text_form(member(fields_, name));
  }
  template <class Field, class Form>
  void converted(const char* name, Field& field, Form form) const {
    if (!fields_.contains(name)) return;
    const auto value = form(member(fields_, name));
    // One bad value discards all the settings: load_config then keeps its untouched, disabled
    // defaults.
    if (!value) throw Error(std::string("bad value of ") + name);
    field = *value;
  }

private:
  const Json& fields_;
};

// The order matters: the provider decides which address and model stand in, and only then may the
// file's own values replace them. With {"provider": "other"} and no base_url, the address ends up
// empty and is_usable() is false.
ModelArbiterConfig config_from(const Json& fields) {
  const FieldReader read(fields);
  ModelArbiterConfig config;
  const std::string default_provider = config.provider;
  read.flag("enabled", config.enabled);
  read.text("provider", config.provider);
  if (config.uses_ollama_native()) {
    config.base_url = local_ollama_url();
    config.model = DEFAULT_OLLAMA_MODEL;
  } else if (text_form(member(fields, "provider")) != default_provider) {
    // A contract and a key must never go to a service that the user did not name.
    config.base_url.clear();
  }
  read.text("base_url", config.base_url);
  while (config.base_url.ends_with('/')) config.base_url.pop_back();
  config.api_key = key_in(fields);
  read.text("model", config.model);
  read.converted("temperature", config.temperature, real_form);
  read.converted("max_tokens", config.max_tokens, integer_form);
  read.converted("timeout_seconds", config.timeout_seconds, integer_form);
  read.converted("extra_body", config.extra_body, map_form);
  read.converted("num_ctx", config.num_ctx, integer_form);
  read.flag("think", config.think);
  // converted() would hand a null to integer_form; skipping it keeps "not set" distinct from 0,
  // which means pure CPU.
  if (!member(fields, "num_gpu").is_null()) read.converted("num_gpu", config.num_gpu, integer_form);
  read.flag("recover_in_empty_segments", config.recover_in_empty_segments);
  return config;
}

// False when a secret has to stay among `fields`.
bool move_key_to_store(Json& fields, const std::stop_token& stop) {
  const std::string key = key_in(fields);
  if (key == PLACEHOLDER_KEY) return true;
  // An empty key skips the store, so a key saved there earlier stays. When the store refuses a
  // key, it remains in `fields` and the caller writes it to the file.
  if (!key.empty() && !secret_store().write(SECRET_NAME, key, stop)) return false;
  fields.erase("api_key");
  return true;
}

}  // namespace

bool ModelArbiterConfig::is_usable() const {
  return enabled && !api_key.empty() && !base_url.empty() && !model.empty();
}

bool ModelArbiterConfig::uses_ollama_native() const {
  return contains(to_lower(from_utf8(provider)), U"ollama");
}

bool disabled_by_environment() {
  return equals_any(to_lower(from_utf8(environment_value("VX_DISABLE_LLM"))), {U"1", U"true", U"yes", U"on"});
}

ModelArbiterConfig load_config(const std::stop_token& stop) {
  ModelArbiterConfig config;
  try {
    config = config_from(require_config_fields());
  } catch (const Error& error) {
    qCWarning(log_arbiter, "model arbiter config load failed; disabled: %s", error.what());
  }
  // Comes after the file is read, so that the environment wins, and before the store is asked, so
  // that a disabled arbiter never causes an unlock prompt.
  if (disabled_by_environment()) config.enabled = false;

  // Asking the store may make the user unlock it, so it is left alone when any key will do.
  if (config.enabled && !(config.uses_ollama_native() && !config.api_key.empty())) {
    const std::string stored = trim_utf8(secret_store().read(SECRET_NAME, stop).value);
    if (!stored.empty()) config.api_key = stored;
  }
  return config;
}

std::optional<Json> read_config_fields() {
  try {
    const Path file = config_path();
    return is_file(file) ? read_json_object(file) : Json::object();
  } catch (const Error&) {
    return std::nullopt;
  }
}

ConfigUpdate update_config_fields(const Json& fields, const std::stop_token& stop) {
  // Reading, merging and writing must be one step among the threads of this process, or one update
  // could undo another.
  static std::mutex mutex;
  const std::scoped_lock lock(mutex);
  try {
    Json merged = require_config_fields();
    // The merge is shallow: a new extra_body replaces the old one whole.
    for (const auto& [name, value] : fields.items()) merged[name] = value;
    // The store takes the key before the file is rewritten without it, so a failure in between
    // leaves the key in the old file.
    const bool key_is_safe = move_key_to_store(merged, stop);
    write_file_atomically(config_path(), dump_json(merged, 2), Access::OwnerOnly);
    if (key_is_safe) return ConfigUpdate::Written;
    qCWarning(log_arbiter, "no credential store; the key stays in model_arbiter.json, which is owner-only");
    return ConfigUpdate::KeyLeftInFile;
  } catch (const Error& error) {
    qCWarning(log_arbiter, "update model_arbiter config failed: %s", error.what());
    return ConfigUpdate::Failed;
  }
}

Path config_path() {
  return resolve_writable_config_file("model_arbiter.json");
}

}  // namespace velmora::arbiter
