/*
 * Checks where the language settings come from: a runtime file read first, then environment
 * variables that override it. The tests write that file and set the variables before each load.
 * The last test follows the search for the model folder.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "base/error.h"
#include "core/nlp/core_governor.h"
#include "core/nlp/hanlp_settings.h"

namespace velmora::nlp {
namespace {

TEST(CpuSettings, TheFileThenTheEnvironmentWithinTheirRanges) {
  // Too many threads are cut to 32, but a delay of -1 gives 40 and not the nearest allowed value.
  // Fractions are dropped.
  write_file_atomically(runtime_config_path(),
                        R"({"zh_nlp_torch_threads": 50, "zh_nlp_sentence_batch_size": "4",
      "zh_docx_paragraph_yield_ms": -1, "zh_nlp_max_sentence_chars": 300.7})");
  EXPECT_EQ(load_zh_nlp_cpu_settings(), (ZhNlpCpuSettings{32, 4, 40, 300}));
  qputenv("BRANNOCK_ZH_TORCH_THREADS", " 2 ");
  // Not a plain whole number, so the 4 from the file stays.
  qputenv("BRANNOCK_ZH_SENTENCE_BATCH_SIZE", "3e2");
  qputenv("BRANNOCK_ZH_PARAGRAPH_YIELD_MS", "0");
  qputenv("BRANNOCK_ZH_MAX_SENTENCE_CHARS", "100");
  EXPECT_EQ(load_zh_nlp_cpu_settings(), (ZhNlpCpuSettings{2, 4, 0, 300}));
}

TEST(CpuSettings, BrokenJsonIsAbsentButAWrongValueIsAnError) {
  write_file_atomically(runtime_config_path(), "{");
  // A file that cannot be parsed leaves the settings passed in; one that parses but holds a wrong
  // type throws.
  EXPECT_EQ(load_zh_nlp_cpu_settings({.torch_threads = 4}), ZhNlpCpuSettings{.torch_threads = 4});
  for (const char* wrong : {"[]", R"({"zh_nlp_torch_threads": null})"}) {
    write_file_atomically(runtime_config_path(), wrong);
    EXPECT_THROW(load_zh_nlp_cpu_settings(), Error) << wrong;
  }
}

TEST(ModelPath, TheEnvironmentWinsAndTheBundledModelServesBothTiers) {
  const Path bundled = resolve_hanlp_mtl_model_path();
  write_file_atomically(runtime_config_path(), R"({"hanlp_mtl_model_tier": " Small "})");
  EXPECT_EQ(resolve_hanlp_mtl_model_tier(), ModelTier::Small);

  const TemporaryFolder folder;
  qputenv("BRANNOCK_HANLP_MODEL_ZH", folder.path().c_str());
  write_hanlp_sidecar_tier_marker(folder.path() / "child", ModelTier::Base);
  // A folder with only the tier marker is no model yet; with config.json it is found, even one
  // level below the given path.
  EXPECT_EQ(resolve_hanlp_mtl_model_path(), bundled);
  write_file_atomically(folder.path() / "child" / "config.json", "{}");
  EXPECT_EQ(resolve_hanlp_mtl_model_path(), canonical(folder.path() / "child"));
}

}  // namespace
}  // namespace velmora::nlp
