/*
 * Starts the local model against a fake Ollama server with various configuration files in place,
 * and checks whether it reports ready and which service the configuration names afterwards.
 */
#include "jobs/local_model.h"

#include <gmock/gmock.h>

#include "support/arbiter_model.h"

namespace velmora::jobs {
namespace {

using arbiter::config_path;
using arbiter::load_config;

TEST(LocalModel, IsSetUpOnlyWhenFoundAndTheUserHasNotChosen) {
  test::ChatServer server;
  OllamaStarter ollama(server.url());
  const auto service_after_start = [&](const char* file, bool ready) {
    write_file_atomically(config_path(), file);
    EXPECT_EQ(start_local_model(ollama).ready, ready) << file;
    return load_config().is_usable() ? load_config().base_url : "";
  };

  EXPECT_EQ(service_after_start("{}", true), server.url());
  EXPECT_TRUE(arbiter::read_config_fields()->contains("num_gpu"));
  // A setting changed after the set-up has to survive the next start.
  set_deep_thinking(false);
  EXPECT_TRUE(start_local_model(ollama).ready);
  EXPECT_FALSE(load_config().think);

  // Switched off, another provider named, or unreadable: each counts as a choice and is not
  // overwritten.
  EXPECT_EQ(service_after_start(R"({"enabled": false})", false), "");
  EXPECT_EQ(service_after_start(R"({"provider": "siliconflow"})", false), "");
  EXPECT_EQ(service_after_start("{broken", false), "");
  // A usable service of the user's own is ready and keeps its address.
  EXPECT_EQ(
      service_after_start(R"({"enabled": true, "base_url": "https://a.example", "api_key": "k"})", true),
      "https://a.example");

  // The server still answers, but its reply lists no model.
  server.serve("/api/tags", test::ChatAnswer::raw(200, "{}"));
  EXPECT_EQ(service_after_start("{}", false), "");
}

}  // namespace
}  // namespace velmora::jobs
