/*
 * Writes settings files, loads them and checks what comes out: loose types converted, a service
 * chosen or refused, other members kept on update, and the key moved to a credential store. The
 * tests share one settings path, so each of them writes the file before it reads or updates it.
 */
#include "core/anonymization/arbiter/settings.h"

#include <gmock/gmock.h>

#include <QByteArray>

#include "support/memory_secrets.h"

namespace velmora::arbiter {
namespace {

using std::filesystem::perms;
using testing::HasSubstr;
using testing::Not;

ModelArbiterConfig load(std::string_view file) {
  write_file_atomically(config_path(), file);
  return load_config();
}

TEST(ArbiterSettings, ConvertsLooselyTypedValues) {
  // The string "false" isn't empty and so counts as true, which is why the config is usable. Any
  // provider name containing "ollama" selects the native protocol, trailing slashes go, 1.9 is cut
  // to 1, and a list of pairs becomes an object.
  const ModelArbiterConfig config = load(R"({"enabled": "false", "provider": "My-Ollama", "api_key": " k ",
      "base_url": "http://localhost:11434/v1//", "temperature": "0.5", "num_gpu": 1.9, "timeout_seconds": "-5",
      "extra_body": [["seed", 7]], "think": 0})");

  EXPECT_TRUE(config.is_usable());
  EXPECT_TRUE(config.uses_ollama_native());
  EXPECT_EQ(config.base_url, "http://localhost:11434/v1");
  EXPECT_EQ(config.api_key, "k");
  EXPECT_EQ(config.temperature, 0.5);
  EXPECT_EQ(config.num_gpu, 1);
  EXPECT_EQ(config.timeout_seconds, -5);
  EXPECT_EQ(dump_json(config.extra_body), R"({"seed":7})");
  EXPECT_FALSE(config.think);

  // The variable overrides the file, whatever its case and padding. It is unset again so that
  // later loads in this process follow the file.
  qputenv("VX_DISABLE_LLM", " Yes ");
  EXPECT_FALSE(load_config().enabled);
  qunsetenv("VX_DISABLE_LLM");
}

TEST(ArbiterSettings, ReachesOnlyAServiceThatTheFileNames) {
  // A known provider brings its own address, and an explicit base_url works without a provider.
  // With neither, or with an unknown provider alone, the key has nowhere to go. A null num_gpu is
  // accepted, but a null key or max_tokens makes the config unusable, as does a file that isn't a
  // JSON object.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"enabled": true, "api_key": "k", "provider": "ollama"})", "http://127.0.0.1:11434"},
      {R"({"enabled": true, "api_key": "k", "provider": "siliconflow"})", "https://api.siliconflow.cn/v1"},
      {R"({"enabled": true, "api_key": "k", "base_url": "https://a.example/v1"})", "https://a.example/v1"},
      {R"({"enabled": true, "api_key": "k", "provider": "ollama", "num_gpu": null})",
       "http://127.0.0.1:11434"},
      {R"({"enabled": true, "api_key": "k"})", ""},
      {R"({"enabled": true, "api_key": "k", "provider": "other"})", ""},
      {R"({"enabled": true, "api_key": null, "provider": "ollama"})", ""},
      {R"({"enabled": true, "api_key": "k", "provider": "ollama", "max_tokens": null})", ""},
      {R"({"enabled": true, "api_key": "k", "provider": "ollama")", ""},
      {"[]", ""},
  };
  for (const auto& [file, service] : cases) {
    const ModelArbiterConfig config = load(file);
    EXPECT_EQ(config.is_usable() ? config.base_url : "", service) << file;
  }
}

TEST(ArbiterSettings, AnUpdateKeepsOtherMembersAndNeverReplacesABrokenFile) {
  write_file_atomically(config_path(), R"({"备注": "甲", "think": true})");
  EXPECT_EQ(update_config_fields({{"num_gpu", 0}, {"think", false}}), ConfigUpdate::Written);
  // "think" is changed in its place and "num_gpu" is appended, so the order of the user's members
  // survives, and so does the unescaped text.
  EXPECT_EQ(read_file(config_path()), "{\n  \"备注\": \"甲\",\n  \"think\": false,\n  \"num_gpu\": 0\n}");

  // The trailing comma makes the file invalid JSON. It must stay as it is, byte for byte, because
  // rewriting it would lose the user's settings.
  write_file_atomically(config_path(), R"({"model": "mine",})");
  EXPECT_EQ(update_config_fields({{"think", false}}), ConfigUpdate::Failed);
  EXPECT_EQ(read_file(config_path()), R"({"model": "mine",})");
}

TEST(ArbiterSettings, TheKeyLeavesTheFileOnlyForTheCredentialStore) {
  load(R"({"enabled": true, "provider": "siliconflow", "api_key": "sk-secret"})");
  // Without a store the key has to stay in the file, so the caller is told and the file is limited
  // to its owner.
  EXPECT_EQ(update_config_fields({{"think", false}}), ConfigUpdate::KeyLeftInFile);
  EXPECT_EQ(std::filesystem::status(config_path()).permissions(), perms::owner_read | perms::owner_write);

  // From here on a credential store exists. Loading still takes the key from the file, and the
  // next update is what moves it.
  const test::MemorySecrets store;
  EXPECT_EQ(load_config().api_key, "sk-secret");
  EXPECT_EQ(update_config_fields({{"think", true}}), ConfigUpdate::Written);
  EXPECT_THAT(read_file(config_path()), Not(HasSubstr("api_key")));
  EXPECT_EQ(load_config().api_key, "sk-secret");

  // Saving the placeholder must not overwrite the stored key.
  update_config_fields({{"api_key", PLACEHOLDER_KEY}});
  EXPECT_EQ(load_config().api_key, "sk-secret");
}

}  // namespace
}  // namespace velmora::arbiter
