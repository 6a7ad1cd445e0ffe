// How much of the processor the entity engine takes.
#pragma once

#include "core/nlp/model.h"
#include "core/span.h"

namespace velmora::nlp {

struct ZhNlpCpuSettings {
  int torch_threads = 1;        // threads that run the model
  int sentence_batch_size = 1;  // most sentences in one call of the model
  int paragraph_yield_ms = 40;  // the pause between the blocks of a .docx
  int max_sentence_chars = 800;

  friend bool operator==(const ZhNlpCpuSettings&, const ZhNlpCpuSettings&) = default;
};

// `defaults`, then runtime_config.json, then the environment, each number within its range. A file that is
// missing or no JSON counts as absent; JSON that is no object, or a value that is no integer, throws Error.
ZhNlpCpuSettings load_zh_nlp_cpu_settings(const ZhNlpCpuSettings& defaults = {});

// Hands the thread count on to the numeric libraries, through those of their variables that are not yet set.
void apply_zh_nlp_core_governor(const ZhNlpCpuSettings& settings);

void maybe_yield_between_zh_paragraphs(const ZhNlpCpuSettings& settings, Language language);

// The model's answers for all `sentences`, in order; the threads share the batches. The settings change no
// result. Throws Error when the model leaves a sentence unanswered, which must not pass for "no entities".
ModelOutput run_hanlp_mtl_in_batches(const Model& model, std::span<const TextView> sentences,
                                     const ZhNlpCpuSettings& settings);

}  // namespace velmora::nlp
