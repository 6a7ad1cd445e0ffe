/*
 * Decides which model folder is loaded and how the model's labels become entity types. The wanted
 * tier comes from the environment or the runtime settings file, and is compared with a small
 * marker file beside each installed model. Folder lookup goes from an explicitly named path to the
 * candidate stores, reordered so that the wanted tier comes first. The default label configuration
 * reads the same settings file to decide whether money is reported.
 */
#include "core/nlp/hanlp_settings.h"

#include "base/environment.h"
#include "base/json.h"
#include "core/dir_layout.h"

namespace velmora::nlp {
namespace {

// The tier of a packaged build that has no settings file.
constexpr ModelTier HANLP_MTL_MODEL_TIER = ModelTier::Small;
// Lies in the sidecar folder itself, even where the model is in a folder below it.
constexpr std::string_view HANLP_MTL_TIER_MARKER = "tier.txt";

constexpr std::pair<const char*, Entity> HANLP_MODEL_TO_PRESIDIO_ENTITY_MAPPING[] = {
    {"PERSON", Entity::Person},    {"PER", Entity::Person},        {"ORGANIZATION", Entity::Organization},
    {"ORG", Entity::Organization}, {"LOCATION", Entity::Location}, {"LOC", Entity::Location},
    {"GPE", Entity::Location},     {"FACILITY", Entity::Location}, {"FAC", Entity::Location},
    {"NORP", Entity::Nrp},         {"DATE", Entity::DateTime},     {"TIME", Entity::DateTime},
    {"MONEY", Entity::Money}};
// These are skipped even if a label of the same name exists among our entities.
constexpr const char* HANLP_LABELS_TO_IGNORE[] = {"CARDINAL", "EVENT",   "LAW",      "ORDINAL",
                                                  "PERCENT",  "PRODUCT", "QUANTITY", "WORK_OF_ART"};

constexpr TextView ZH_STOPWORDS =
    U"的 了 在 是 我 有 和 就 不 人 都 一 一个 上 也 很 到 说 要 去 你 会 着 没有 看 好 自己 这";
constexpr TextView ZH_PUNCT = U"，。！？；：、'（）【】《》…—·";

// Case and surrounding white space do not matter, so the marker's "small\n" reads as small. Any
// other word yields nothing and leaves the fallback to the caller.
std::optional<ModelTier> tier_from_name(std::string_view name) {
  const Text word = to_lower(trim(from_utf8(name)));
  if (word == U"small") return ModelTier::Small;
  if (word == U"base") return ModelTier::Base;
  return std::nullopt;
}

std::optional<ModelTier> sidecar_tier_marker(const Path& sidecar) {
  const Path marker = sidecar / HANLP_MTL_TIER_MARKER;
  return is_file(marker) ? tier_from_name(read_file(marker)) : std::nullopt;
}

// A model without a valid marker is a small one.
bool sidecar_matches_tier(const Path& sidecar, ModelTier tier) {
  return sidecar_tier_marker(sidecar).value_or(ModelTier::Small) == tier;
}

// The order matters: the front entry is both the first choice among equals and the path reported
// when no model is found. A packaged build puts the store found from its executable's folder ahead
// of the one under the application root.
std::vector<Path> candidate_sidecars() {
  const Path own = hanlp_sidecar_dir(resolve_app_root() / "adv_util");
  if (!is_packaged_build()) return {own};
  return {hanlp_sidecar_dir(resolve_adv_util_dir(executable_dir())), own};
}

}  // namespace

Path runtime_config_path() {
  return resolve_writable_config_file("runtime_config.json");
}

HanlpRuntimeSettings load_hanlp_runtime_settings() {
  const auto config = read_json_object(runtime_config_path());
  // A packaged build without settings gets Small, but once a settings object exists, a missing or
  // unknown tier means Base in every build.
  if (!config) return {is_packaged_build() ? HANLP_MTL_MODEL_TIER : ModelTier::Base};
  return {tier_from_name(text_form(member(*config, "hanlp_mtl_model_tier"))).value_or(ModelTier::Base),
          truth_value(config->value("enable_hanlp_money_ner", Json(true)))};
}

ModelTier resolve_hanlp_mtl_model_tier() {
  // An unknown name in the variable counts as unset, and the settings file decides.
  const auto named = tier_from_name(environment_value("BRANNOCK_HANLP_MODEL_TIER"));
  return named ? *named : load_hanlp_runtime_settings().model_tier;
}

Path hanlp_sidecar_dir(const Path& model_store) {
  return model_store / "zh" / "hanlp_mtl";
}

void write_hanlp_sidecar_tier_marker(const Path& model_dir, ModelTier tier) {
  // The error is not examined here, because a folder that could not be made also makes the write
  // below fail.
  std::error_code reported_by_the_write;
  create_directories(model_dir, reported_by_the_write);
  write_file_atomically(model_dir / HANLP_MTL_TIER_MARKER, tier == ModelTier::Small ? "small\n" : "base\n");
}

// The presence of config.json is the whole test; the other model files are not looked at.
bool is_hanlp_mtl_model_dir(const Path& path) {
  return is_file(path / "config.json");
}

// Searches one level down and no deeper. If several subfolders qualify, the choice depends on the
// directory's listing order, which is unspecified.
std::optional<Path> resolve_nested_hanlp_mtl_model_dir(const Path& path) {
  if (is_hanlp_mtl_model_dir(path)) return path;
  // With the error code, a missing folder gives an empty listing instead of an exception.
  std::error_code no_folder;
  for (const auto& entry : std::filesystem::directory_iterator(path, no_folder)) {
    if (is_hanlp_mtl_model_dir(entry.path())) return entry.path();
  }
  return std::nullopt;
}

Path resolve_hanlp_mtl_model_path() {
  // A named folder without a model does not end the search; the installed ones are tried next.
  if (const std::string named = environment_value("BRANNOCK_HANLP_MODEL_ZH"); !named.empty()) {
    if (const auto model = resolve_nested_hanlp_mtl_model_dir(path_from_utf8(named)))
      return canonical(*model);
  }
  const ModelTier tier = resolve_hanlp_mtl_model_tier();
  std::vector<Path> sidecars = candidate_sidecars();
  // Copied before the reordering below, so the reported path does not depend on the tier. The
  // partition is stable, so candidates of equal standing keep their order.
  Path expected = sidecars.front();
  // A model of the other tier is the last resort: there is none to download.
  std::stable_partition(sidecars.begin(), sidecars.end(),
                        [&](const Path& sidecar) { return sidecar_matches_tier(sidecar, tier); });
  // If Base is wanted and the first store is marked small but the second base, the second is tried
  // first.
  for (const Path& sidecar : sidecars) {
    if (const auto model = resolve_nested_hanlp_mtl_model_dir(sidecar)) return canonical(*model);
  }
  return expected;
}

NerModelConfiguration default_hanlp_ner_configuration() {
  NerModelConfiguration configuration{
      .model_to_presidio_entity_mapping = {std::begin(HANLP_MODEL_TO_PRESIDIO_ENTITY_MAPPING),
                                           std::end(HANLP_MODEL_TO_PRESIDIO_ENTITY_MAPPING)},
      .labels_to_ignore = {std::begin(HANLP_LABELS_TO_IGNORE), std::end(HANLP_LABELS_TO_IGNORE)},
      .low_score_entity_names = {Entity::Organization},
      .low_confidence_score_multiplier = 0.4,
  };
  // Ignoring the label is enough, since the pipeline checks this list before it accepts an entity.
  if (!load_hanlp_runtime_settings().enable_money_ner) configuration.labels_to_ignore.insert("MONEY");
  return configuration;
}

bool is_zh_stopword(TextView word) {
  // Split once, on the first call; the initialization of a local static is thread-safe.
  static const std::vector<TextView> stopwords = split(ZH_STOPWORDS, U" ");
  return equals_any(word, stopwords);
}

// Trimming leaves nothing exactly when every character is in the set: "……" passes, "a。" does not.
// The empty word is excluded explicitly, as it would pass too.
bool is_zh_punct(TextView word) {
  return !word.empty() && trim(word, ZH_PUNCT).empty();
}

}  // namespace velmora::nlp
