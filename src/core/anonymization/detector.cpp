#include "core/anonymization/detector.h"

#include "core/anonymization/overlaps.h"
#include "core/anonymization/passes.h"
#include "core/anonymization/recognizers/recognizers.h"
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/anonymization/spreading.h"
#include "core/machine_probe.h"
#include "core/nlp/sentences.h"

namespace velmora {
namespace {

constexpr Offset BLOCK_CHARS = 4000;

// Writes the stages of one stretch of work to a log, each with the time since the one before.
class StageClock {
public:
  explicit StageClock(StageLog* log) : log_(log) {}

  void finish(std::string_view stage, const Spans& spans) {
    if (!log_) return;
    log_->record(stage, spans, 0, std::chrono::steady_clock::now() - since_);
    since_ = std::chrono::steady_clock::now();
  }

  bool traces_rules() const { return log_ && log_->detail() != StageLog::Detail::FixedStages; }

private:
  StageLog* log_;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
};

Spans spans_within(const Spans& sorted, Range range) {
  Spans inside;
  for (auto it = std::ranges::lower_bound(sorted, range.start, {}, &Span::start);
       it != sorted.end() && it->start < range.end; ++it) {
    if (range.covers(*it)) inside.push_back(it->with_range(it->shifted(-range.start)));
  }
  return inside;
}

// A placeholder never takes the place of a line feed or a tab, so paragraphs and cells stay as they were.
Spans split_at_breaks(TextView text, const Spans& spans) {
  Spans parts;
  for (const Span& span : spans) {
    for (const Range part : split_ranges(slice(text, span), U"\n\r\t")) {
      const Range range = part.shifted(span.start);
      if (std::ranges::any_of(slice(text, range), is_alnum)) parts.push_back(span.with_range(range));
    }
  }
  return parts;
}

}  // namespace

// Offsets count from the start of the block.
struct Detector::Block {
  TextView text;
  Spans spans;
  nlp::NlpArtifacts artifacts;
  std::optional<StageLog> log;
};

Detector::Detector()
    : settings_(nlp::load_zh_nlp_cpu_settings({.torch_threads = recommended_num_thread()})),
      engine_(settings_),
      lexicon_(recognizers::english_lexicon_dir()),
      mask_country_in_geo_background_(
          rules::mask_country_in_geo_background_enabled(nlp::runtime_config_path())) {}

void Detector::detect_in_block(Block& block, Language language) const {
  StageClock clock(block.log ? &*block.log : nullptr);
  Spans& spans = block.spans;
  block.artifacts = engine_.process_text(block.text);
  if (block.log && block.log->detail() == StageLog::Detail::Times) clock.finish("model", {});

  const Text folded = recognizers::fold_for_patterns(block.text);
  append(spans, block.artifacts.entities);
  append(spans, recognizers::recognize({folded, block.artifacts, lexicon_}));
  clock.finish("ner_raw", spans);
  spans = recognizers::decide(folded, spans);
  clock.finish("after_semantic_decider", spans);

  const Spans candidates = spans;
  const PassInput input{block.text, candidates, language, mask_country_in_geo_background_};
  for (const Pass& rule : result_rules()) {
    spans = rule.run(input, spans);
    if (clock.traces_rules()) clock.finish("rule:" + std::string(rule.name), spans);
  }
  clock.finish("after_result_rules", spans);
  spans = resolve_overlaps(block.text, spans);
  clock.finish("after_overlap_pre_merge", spans);

  for (const Pass& merge : merge_steps()) {
    spans = merge.run(input, spans);
    clock.finish("merge:" + std::string(merge.name), spans);
  }
  clock.finish("after_range_fusion", spans);
  spans = resolve_overlaps(block.text, split_at_breaks(block.text, spans));
  clock.finish("after_overlap_post_merge", spans);
}

Spans Detector::detect(TextView text, const MaskOptions& options) const {
  // A column's heading can lie many blocks above its cells.
  const Spans in_columns = recognizers::recognize_table_columns(recognizers::fold_for_patterns(text));
  Spans spans;
  nlp::NlpArtifacts artifacts;
  for (const Range range : nlp::chunk_long_span(text, {0, length(text)}, BLOCK_CHARS)) {
    if (range.start > 0 && options.pause_between_blocks)
      nlp::maybe_yield_between_zh_paragraphs(settings_, options.language);
    Block block{slice(text, range), spans_within(in_columns, range)};
    if (options.log) block.log.emplace(options.log->detail());
    detect_in_block(block, options.language);

    for (const Span& span : block.spans) spans.push_back(span.with_range(span.shifted(range.start)));
    for (const nlp::Word& word : block.artifacts.words)
      artifacts.add_word({word.shifted(range.start), word.word_class});
    if (options.log) {
      for (const auto& stage : block.log->stages())
        options.log->record(stage.name, stage.spans, range.start, stage.time);
    }
    report(options.progress, static_cast<double>(range.end) / std::max<Offset>(length(text), 1),
           "正在识别敏感信息");
  }

  StageClock clock(options.log);
  spans = spread(text, spans, artifacts);
  clock.finish("after_spreading", spans);
  return spans;
}

}  // namespace velmora
