/*
 * Points the arbiter at a test server, through a config value or the settings file, and writes the
 * model's replies for it.
 */
#include "support/arbiter_model.h"

#include "core/anonymization/arbiter/prompt.h"

namespace velmora::test {

arbiter::ModelArbiterConfig arbiter_config(const std::string& url, const std::string& provider) {
  return {.enabled = true, .provider = provider, .base_url = url, .api_key = "sk-test", .model = "qwen3:8b"};
}

void enable_arbiter(const std::string& url, const std::string& provider) {
  const Json settings = {
      {"enabled", true}, {"provider", provider}, {"base_url", url}, {"api_key", "sk-test"}};
  // Unlike arbiter_config, this names no model, and it replaces settings written earlier.
  write_file_atomically(arbiter::config_path(), dump_json(settings));
}

ChatAnswer model_rules(const std::vector<arbiter::Verdict>& verdicts,
                       const std::vector<arbiter::MissedEntity>& missed) {
  // The arbiter's own formatter builds the text, so tests need not repeat the format.
  return ChatAnswer::says(arbiter::format_reply(verdicts, missed));
}

}  // namespace velmora::test
