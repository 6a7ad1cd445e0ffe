// The masking pipeline: detect, spread, number, arbitrate, substitute.
#pragma once

#include <memory>

#include "base/progress.h"
#include "core/anonymization/masked_text.h"
#include "core/anonymization/stage_log.h"

namespace velmora {

class Detector;

struct MaskOptions {
  Language language = Language::Zh;
  bool pause_between_blocks = false;  // the paragraph pause of the CPU settings, which .docx jobs take
  bool use_arbiter = true;            // where the user's settings enable it
  Progress progress;
  StageLog* log = nullptr;
};

// Holds the entity model, so make one and keep it. One job at a time.
class MaskingHub {
public:
  // Loads the model. Throws Error, naming the file, when that is missing or damaged.
  MaskingHub();
  ~MaskingHub();

  // Throws Error when it cannot vouch for the result.
  MaskedText mask(const FlatText& source, const MaskOptions& options = {}) const;

private:
  std::unique_ptr<const Detector> detector_;
};

}  // namespace velmora
