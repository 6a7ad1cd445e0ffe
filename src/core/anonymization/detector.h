#pragma once

#include "core/anonymization/masking_hub.h"
#include "core/anonymization/recognizers/english_lexicon.h"
#include "core/nlp/hanlp_pipeline.h"

namespace velmora {

// Finds what is sensitive in a document: the entity engine and the recognizers, the semantic decision, the
// rules and the merges, and at last the spreading. It works in blocks of whole lines, which keeps the cost
// linear whatever a rule costs.
class Detector {
public:
  // Reads the settings and loads the models. Throws Error, naming the file, when one is missing or damaged.
  Detector();

  // Sorted, and not overlapping.
  Spans detect(TextView text, const MaskOptions& options) const;

private:
  struct Block;
  void detect_in_block(Block& block, Language language) const;

  nlp::ZhNlpCpuSettings settings_;
  nlp::HanlpPipeline engine_;
  recognizers::EnglishLexicon lexicon_;
  bool mask_country_in_geo_background_;
};

}  // namespace velmora
