/*
 * Finds the sensitive spans of a text. detect simplifies the text and takes out invisible
 * characters, detect_in_visible cuts it into blocks and works through them in rounds, and
 * detect_in_block runs the model, the recognizers, the rules and the merges on one block. Spans
 * are relative to their block inside detect_in_block and are shifted back when detect_in_blocks
 * gathers them. Table columns are recognized before the blocks and spreading runs after them,
 * because both need the whole text.
 */
#include "core/anonymization/detector.h"

#include "base/invisible.h"
#include "base/parallel.h"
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
    // The clock restarts after the recording, so the time spent on the log is not charged to the
    // next stage.
    log_->record(stage, spans, 0, std::chrono::steady_clock::now() - since_);
    since_ = std::chrono::steady_clock::now();
  }

  bool traces_rules() const { return log_ && log_->detail() != StageLog::Detail::FixedStages; }

private:
  StageLog* log_;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
};

// `sorted` must be ordered by start for the binary search. For the block {4000, 8000}, a span
// {4100, 4110} becomes {100, 110}, while {7995, 8005} crosses the end and is left out.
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
    // For a span {10, 15} over "AB", a line feed, a space and "C", the parts are {10, 12} and {13,
    // 15}, and trimming makes the second {14, 15}. Parts without a letter or digit are dropped.
    for (const Range part : split_ranges(slice(text, span), U"\n\r\t")) {
      const Range range = trim_range(text, part.shifted(span.start));
      if (std::ranges::any_of(slice(text, range), is_alnum)) parts.push_back(span.with_range(range));
    }
  }
  return parts;
}

}  // namespace

Detector::Detector() : Detector(nlp::resolve_hanlp_mtl_model_path()) {}

// Members are initialised in the order of their declaration, so settings_ has to be declared
// before engine_, which reads it.
Detector::Detector(const Path& model_dir)
    : settings_(nlp::load_zh_nlp_cpu_settings({.torch_threads = recommended_num_thread()})),
      engine_(settings_, nlp::load_model(settings_, model_dir)),
      vocabulary_(model_dir),
      lexicon_(recognizers::english_lexicon_dir()),
      mask_country_in_geo_background_(
          rules::mask_country_in_geo_background_enabled(nlp::runtime_config_path())) {}

Spans Detector::detect_in_block(TextView text, Spans spans, Language language, int sharers,
                                StageLog* log) const {
  StageClock clock(log);
  const nlp::NlpArtifacts artifacts = engine_.process_text(text, sharers);
  // At other levels of detail the model's time is counted in "ner_raw".
  if (log && log->detail() == StageLog::Detail::Times) clock.finish("model", {});

  // Spans found in the folded copy are applied to `text` further down, so folding must not move
  // any character.
  const Text folded = recognizers::fold_for_patterns(text);
  const recognizers::Passage passage{folded, artifacts, vocabulary_, lexicon_};
  append(spans, recognizers::recognize(passage));
  clock.finish("ner_raw", spans);
  spans = recognizers::decide(passage, spans);
  clock.finish("after_semantic_decider", spans);

  // A snapshot from before the rules: each pass gets it through `input`, next to the spans that
  // the passes before it left.
  const Spans candidates = spans;
  const PassInput input{text, candidates, language, mask_country_in_geo_background_};
  for (const Pass& rule : result_rules()) {
    spans = rule.run(input, spans);
    if (clock.traces_rules()) clock.finish("rule:" + std::string(rule.name), spans);
  }
  clock.finish("after_result_rules", spans);
  spans = resolve_overlaps(text, spans);
  clock.finish("after_overlap_pre_merge", spans);

  for (const Pass& merge : merge_steps()) {
    spans = merge.run(input, spans);
    clock.finish("merge:" + std::string(merge.name), spans);
  }
  clock.finish("after_range_fusion", spans);
  // The split follows the merges, so a span that a merge has drawn across a line break is cut
  // again before the last overlaps are resolved.
  spans = resolve_overlaps(text, split_at_breaks(text, spans));
  clock.finish("after_overlap_post_merge", spans);
  return spans;
}

Spans Detector::detect_in_blocks(TextView text, std::span<const Range> blocks, const Spans& known,
                                 const MaskOptions& options) const {
  // Each block writes only to its own slots, so the threads need no lock, and the results come out
  // in block order whichever finishes first.
  std::vector<Spans> found(blocks.size());
  std::vector<StageLog> logs(blocks.size(), options.log ? StageLog(options.log->detail()) : StageLog());
  const int sharers = static_cast<int>(blocks.size());
  parallel_for(blocks.size(), sharers, [&](std::size_t i) {
    found[i] = detect_in_block(slice(text, blocks[i]), spans_within(known, blocks[i]), options.language,
                               sharers, options.log ? &logs[i] : nullptr);
  });

  Spans spans;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    for (const Span& span : found[i]) spans.push_back(span.with_range(span.shifted(blocks[i].start)));
    for (const StageLog::Stage& stage : logs[i].stages()) {
      // The blocks run side by side, so their times are shared out: 4 blocks of 2 s each add 0.5
      // s, or 2 s together.
      options.log->record(stage.name, stage.spans, blocks[i].start, stage.time / sharers);
    }
  }
  return spans;
}

Spans Detector::detect_in_visible(TextView text, const MaskOptions& options) const {
  // A column's heading can lie many blocks above its cells.
  const Spans in_columns = recognizers::recognize_table_columns(recognizers::fold_for_patterns(text));
  const Ranges blocks = nlp::chunk_long_span(text, {0, length(text)}, BLOCK_CHARS);
  Spans spans;
  for (std::span<const Range> rest = blocks; !rest.empty();) {
    // With 10 blocks and 4 threads the rounds take 4, 4 and 2. torch_threads must be at least 1,
    // since an empty round would never shorten `rest`.
    const auto round = rest.first(std::min<std::size_t>(rest.size(), settings_.torch_threads));
    rest = rest.subspan(round.size());
    append(spans, detect_in_blocks(text, round, in_columns, options));
    report(options.progress, static_cast<double>(round.back().end) / std::max<Offset>(length(text), 1),
           "正在识别敏感信息");
    if (options.pause_between_blocks && !rest.empty())
      nlp::maybe_yield_between_zh_paragraphs(settings_, options.language);
  }

  StageClock clock(options.log);
  spans = split_at_breaks(text, spread(text, spans, vocabulary_));
  clock.finish("after_spreading", spans);
  return spans;
}

// Positions in the simplified text are returned as positions in `source`, so the conversion has to
// give one character for one.
Spans Detector::detect(TextView source, const MaskOptions& options) const {
  // The model, the patterns and the word lists all read 電話 and 號 as 电话 and 号.
  const Text text = to_simplified(source);
  if (!contains_any_char(text, INVISIBLE)) return detect_in_visible(text, options);
  Text visible;
  std::vector<Offset> positions;
  for (Offset at = 0; at < length(text); ++at) {
    if (is_one_of(text[at], INVISIBLE)) continue;
    visible += text[at];
    positions.push_back(at);
  }
  // With one invisible character between two visible ones, positions is {0, 2}, and the span {0,
  // 2} maps to {0, 3}. Going by the last character, not the end, stays within the list and leaves
  // out invisible characters after the span; the span must not be empty.
  return transformed(detect_in_visible(visible, options), [&](const Span& span) {
    return span.with_range({positions[span.start], positions[span.end - 1] + 1});
  });
}

}  // namespace velmora
