// The entity engine for Chinese: a text in, its named entities and words out.
#pragma once

#include <memory>

#include "core/nlp/artifacts.h"
#include "core/nlp/core_governor.h"
#include "core/nlp/hanlp_settings.h"

namespace velmora::nlp {

// Applies the governor and loads the model. Throws Error, naming the file, when that is missing or damaged.
std::unique_ptr<Model> load_model(const ZhNlpCpuSettings& settings,
                                  const Path& model_path = resolve_hanlp_mtl_model_path());

// An engine that exists is loaded. Thread-safe.
class HanlpPipeline {
public:
  explicit HanlpPipeline(const ZhNlpCpuSettings& settings) : HanlpPipeline(settings, load_model(settings)) {}
  HanlpPipeline(const ZhNlpCpuSettings& settings, std::unique_ptr<Model> model,
                NerModelConfiguration configuration = default_hanlp_ner_configuration());

  // Throws Error when the model leaves a sentence unanswered. `sharers` is the number of calls that run at
  // the same time, and share the threads of the settings.
  NlpArtifacts process_text(TextView text, int sharers = 1) const;

  std::set<Entity> get_supported_entities() const;

private:
  std::optional<Entity> entity_for(std::string_view model_label) const;
  double score_for(Entity entity) const;

  ZhNlpCpuSettings settings_;
  std::unique_ptr<Model> model_;
  NerModelConfiguration configuration_;
};

}  // namespace velmora::nlp
