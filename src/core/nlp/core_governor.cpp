/*
 * Settles how many threads and how large a batch the Chinese model gets, and runs it within those
 * limits. Settings are layered from defaults, file and environment through one table, then passed
 * to the numeric libraries as environment variables. Sentences are cut into batches that worker
 * threads run in parallel, and the answers are merged back in sentence order.
 */
#include "core/nlp/core_governor.h"

#include <thread>

#include "base/environment.h"
#include "base/error.h"
#include "base/json.h"
#include "base/log.h"
#include "base/parallel.h"
#include "core/nlp/hanlp_settings.h"

namespace velmora::nlp {
namespace {

struct Setting {
  int ZhNlpCpuSettings::*field;
  const char* key;
  const char* variable;
  int minimum;
  int maximum;
};

// A new setting needs just a row here, as loading walks this table. The limits apply to values
// from the file and the environment, not to the caller's defaults.
constexpr Setting SETTINGS[] = {
    {&ZhNlpCpuSettings::torch_threads, "zh_nlp_torch_threads", "BRANNOCK_ZH_TORCH_THREADS", 1, 32},
    {&ZhNlpCpuSettings::sentence_batch_size, "zh_nlp_sentence_batch_size", "BRANNOCK_ZH_SENTENCE_BATCH_SIZE",
     1, 64},
    {&ZhNlpCpuSettings::paragraph_yield_ms, "zh_docx_paragraph_yield_ms", "BRANNOCK_ZH_PARAGRAPH_YIELD_MS", 0,
     2000},
    {&ZhNlpCpuSettings::max_sentence_chars, "zh_nlp_max_sentence_chars", "BRANNOCK_ZH_MAX_SENTENCE_CHARS",
     128, 4096},
};

// Valid JSON of another kind, such as an array, is passed on as it is, so that the caller can
// reject it.
Json read_settings_file(const Path& file) {
  try {
    return parse_json(read_file(file)).value_or(Json::object());
  } catch (const Error&) {
    return Json::object();
  }
}

void set_when_absent(const char* variable, const std::string& value) {
  if (!qEnvironmentVariableIsSet(variable)) qputenv(variable, value.c_str());
}

void disable_torch_dynamo_for_inference() {
  set_when_absent("TORCHDYNAMO_DISABLE", "1");
  set_when_absent("TORCH_COMPILE_DISABLE", "1");
}

// Batches are appended by index, not by order of completion, so entry i still belongs to sentence
// i.
ModelOutput merge_hanlp_task_batches(std::vector<ModelOutput> outputs) {
  ModelOutput merged;
  for (ModelOutput& output : outputs) {
    std::ranges::move(output.tokens, std::back_inserter(merged.tokens));
    std::ranges::move(output.entities, std::back_inserter(merged.entities));
  }
  return merged;
}

}  // namespace

ZhNlpCpuSettings load_zh_nlp_cpu_settings(const ZhNlpCpuSettings& defaults) {
  const Path file = runtime_config_path();
  const Json data = read_settings_file(file);
  if (!data.is_object()) throw Error("设置文件的内容不是 JSON 对象：" + path_to_utf8(file));

  ZhNlpCpuSettings settings = defaults;
  for (const Setting& setting : SETTINGS) {
    // A value below the minimum is ignored, while one above the maximum is lowered to it. For
    // torch_threads, 0 keeps the earlier value and 100 becomes 32. The comparison is made in 64
    // bits, before narrowing to int.
    const auto take = [&](std::optional<std::int64_t> value) {
      if (!value || *value < setting.minimum) return;
      settings.*setting.field = static_cast<int>(std::min<std::int64_t>(*value, setting.maximum));
    };
    const auto stored = integer_form(member(data, setting.key));
    if (!stored && data.contains(setting.key)) {
      throw Error(std::string("设置项 ") + setting.key + " 不是整数：" + path_to_utf8(file));
    }
    take(stored);
    // Taken after the file's value, so a usable environment value wins.
    take(parse_integer(from_utf8(environment_value(setting.variable))));
  }
  return settings;
}

void apply_zh_nlp_core_governor(const ZhNlpCpuSettings& settings) {
  disable_torch_dynamo_for_inference();
  for (const char* variable :
       {"OMP_NUM_THREADS", "MKL_NUM_THREADS", "OPENBLAS_NUM_THREADS", "NUMEXPR_NUM_THREADS"}) {
    set_when_absent(variable, std::to_string(settings.torch_threads));
  }
  qCInfo(
      log_nlp,
      "zh NLP core governor: torch_threads=%d sentence_batch_size=%d paragraph_yield_ms=%d max_sentence_chars=%d",
      settings.torch_threads, settings.sentence_batch_size, settings.paragraph_yield_ms,
      settings.max_sentence_chars);
}

// Blocks the calling thread; for other languages it returns at once.
void maybe_yield_between_zh_paragraphs(const ZhNlpCpuSettings& settings, Language language) {
  if (language == Language::Zh)
    std::this_thread::sleep_for(std::chrono::milliseconds(settings.paragraph_yield_ms));
}

ModelOutput run_hanlp_mtl_in_batches(const Model& model, std::span<const TextView> sentences,
                                     const ZhNlpCpuSettings& settings) {
  // A few batches for each thread, or one would be left working alone.
  const std::size_t fair_share = sentences.size() / (4 * settings.torch_threads - 3);
  // With 4 threads, 130 sentences and a limit of 8, the fair share is 130 / 13 = 10, lowered to 8.
  // That makes 17 batches, the last of 2 sentences. With one thread the divisor is 1, so the limit
  // alone decides. Both settings must be at least 1. No sentences give a batch size of 1 and no
  // batches.
  const std::size_t batch_size = std::clamp<std::size_t>(fair_share, 1, settings.sentence_batch_size);

  std::vector<ModelOutput> outputs((sentences.size() + batch_size - 1) / batch_size);
  parallel_for(outputs.size(), settings.torch_threads, [&](std::size_t index) {
    const auto rest = sentences.subspan(index * batch_size);
    const auto batch = rest.first(std::min(batch_size, rest.size()));
    // Each task writes its own preallocated slot, so the workers need no lock.
    const ModelOutput& output = outputs[index] = model.run(batch);
    // A missing entry would also shift the answers of all later sentences when the batches are
    // merged.
    if (output.tokens.size() != batch.size() || output.entities.size() != batch.size()) {
      throw Error("识别模型的输出不完整，无法确认全文均已识别。");
    }
  });
  return merge_hanlp_task_batches(std::move(outputs));
}

}  // namespace velmora::nlp
