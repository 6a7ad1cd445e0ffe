#pragma once

#include "core/anonymization/masking_hub.h"
#include "core/anonymization/recognizers/english_lexicon.h"
#include "core/nlp/hanlp_pipeline.h"
#include "core/nlp/vocabulary.h"

namespace velmora {

// Finds what is sensitive in a document: the entity engine and the recognizers, the semantic decision, the
// rules and the merges, and at last the spreading. It works in blocks of whole lines, which keeps the cost
// linear whatever a rule costs.
class Detector {
public:
  // Reads the settings and loads the models. Throws Error, naming the file, when one is missing or damaged.
  Detector();

  // Sorted, and not overlapping. Invisible characters hide nothing; the log's offsets do not count them.
  // Traditional characters read as their simplified forms.
  Spans detect(TextView text, const MaskOptions& options) const;

  const nlp::Vocabulary& vocabulary() const { return vocabulary_; }

private:
  explicit Detector(const Path& model_dir);

  Spans detect_in_visible(TextView text, const MaskOptions& options) const;

  // `spans` are the candidates that are known beforehand. All offsets count from the start of the block.
  Spans detect_in_block(TextView text, Spans spans, Language language, int sharers, StageLog* log) const;
  // All of `blocks` at once, a thread for each. Offsets count from the start of `text`.
  Spans detect_in_blocks(TextView text, std::span<const Range> blocks, const Spans& known,
                         const MaskOptions& options) const;

  nlp::ZhNlpCpuSettings settings_;
  nlp::HanlpPipeline engine_;
  nlp::Vocabulary vocabulary_;
  recognizers::EnglishLexicon lexicon_;
  bool mask_country_in_geo_background_;
};

}  // namespace velmora
