// Puts the models of a packaged build where the engine looks for them. A development run needs none of this:
// its build fills the model store. Several threads and processes may provision at once.
//
// The application root holds bootstrap.json, with one entry for each model:
//
//   {"models": {"spacy_en": {"archive": "spacy_en.zip", "sha256": "…"}, "hanlp_mtl": {…}}}
//
// An entry with a "url", which must be HTTPS, is downloaded in place of its archive.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/files.h"

namespace velmora::jobs {

// In the order in which they are installed.
enum class ModelId { SpacyEn, HanlpMtl };
inline constexpr std::array MODEL_ORDER{ModelId::SpacyEn, ModelId::HanlpMtl};

// The name that the user sees.
std::string model_label(ModelId model);

// The configuration, a source or an archive is at fault, or the run was stopped.
class ProvisionError : public Error {
public:
  using Error::Error;
};

struct ModelSource {
  Path archive;  // relative to the application root
  std::string url;
  std::string sha256;  // in lower-case hexadecimal
};
using BootstrapConfig = std::map<ModelId, ModelSource>;

// Has every model. Throws ProvisionError.
BootstrapConfig read_bootstrap_config(const Path& app_root);

enum class ProvisionStage { Download, Extract, Done };

// The fraction is that of the stage; with Done, that of all the models. May be empty.
using ProvisionProgress = std::function<void(ModelId model, ProvisionStage stage, double fraction)>;

// Installs each model that is missing, incomplete or from another archive than the configured one. A model
// appears whole or not at all. Throws ProvisionError, and other errors when the store cannot be written.
void ensure_models_ready(const Path& app_root, const BootstrapConfig& config,
                         const ProvisionProgress& progress = {}, const std::stop_token& stop = {});

// Whether the installation whose programs lie in `program_dir` must be provisioned before it can mask. Quick.
bool needs_provisioning(const Path& program_dir);

// For the runs without a window: provisions this installation if need be. Throws Error.
void provision_silently();

}  // namespace velmora::jobs
