// Which model the entity engine loads, and how it reads the model's labels.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "base/files.h"
#include "core/span.h"

namespace velmora::nlp {

enum class ModelTier { Small, Base };

struct HanlpRuntimeSettings {
  ModelTier model_tier = ModelTier::Base;
  bool enable_money_ner = true;
};

Path runtime_config_path();

// From runtime_config.json. Without a JSON object there, a packaged build takes its baked tier.
HanlpRuntimeSettings load_hanlp_runtime_settings();

// BRANNOCK_HANLP_MODEL_TIER where that names a tier, else the setting.
ModelTier resolve_hanlp_mtl_model_tier();

// The folder of a model store ("adv_util") that holds the Chinese model and its tier marker.
Path hanlp_sidecar_dir(const Path& model_store);

// Creates `model_dir` if need be. Throws Error.
void write_hanlp_sidecar_tier_marker(const Path& model_dir, ModelTier tier);

bool is_hanlp_mtl_model_dir(const Path& path);
// The model folder at or directly below `path`.
std::optional<Path> resolve_nested_hanlp_mtl_model_dir(const Path& path);

// The folder that BRANNOCK_HANLP_MODEL_ZH names, else an installed model of the wanted tier, else the bundled
// model, which serves both tiers. With no model anywhere it is where that should lie, for the loader to name.
Path resolve_hanlp_mtl_model_path();

struct NerModelConfiguration {
  std::map<std::string, Entity, std::less<>> model_to_presidio_entity_mapping;
  std::set<std::string, std::less<>> labels_to_ignore;  // the model's labels, or ours
  std::set<Entity> low_score_entity_names;
  double low_confidence_score_multiplier = 1.0;
  double default_score = 0.85;
};

NerModelConfiguration default_hanlp_ner_configuration();

bool is_zh_stopword(TextView word);
bool is_zh_punct(TextView word);

}  // namespace velmora::nlp
