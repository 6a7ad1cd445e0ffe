/*
 * Turns a text into words and scored entities with offsets in that text. The text is cut into
 * pieces, the model answers for each piece, and its token indices are translated first to offsets
 * in the piece and then to offsets in the text. Labels pass through the configuration, which maps,
 * drops or scores them. Because pieces can overlap, words are trimmed as they are added and
 * repeated entities are removed at the end.
 */
#include "core/nlp/hanlp_pipeline.h"

#include "base/log.h"
#include "core/nlp/sentences.h"
#include "core/nlp/tagger/tagger.h"

namespace velmora::nlp {
namespace {

// Each token is sought from the end of the one before; one that is not found is taken to lie right there.
Ranges token_char_offsets(TextView sentence, const std::vector<Token>& tokens) {
  // The result has one range for each token, so the model's token indices can be used on it
  // directly. In "ab cd" the tokens "ab" and "cd" give 0 to 2 and 3 to 5. The end is capped at the
  // sentence's length.
  Ranges offsets;
  Offset cursor = 0;
  for (const Token& token : tokens) {
    const Offset start = find(sentence, token.text, cursor).value_or(cursor);
    cursor = std::min(start + length(token.text), length(sentence));
    offsets.push_back({start, cursor});
  }
  return offsets;
}

// Overlapping pieces of a long sentence can find one entity twice.
Spans dedupe_span_entity_scores(const Spans& spans) {
  // The first find is kept and order is preserved. One range with two different types stays as two
  // entities.
  std::set<std::pair<Range, Entity>> seen;
  Spans unique;
  for (const Span& span : spans) {
    if (seen.emplace(span.range(), span.entity_type).second) unique.push_back(span);
  }
  return unique;
}

}  // namespace

std::unique_ptr<Model> load_model(const ZhNlpCpuSettings& settings, const Path& model_path) {
  // The variables are set before the model is loaded, so that they are in place by then.
  apply_zh_nlp_core_governor(settings);
  qCDebug(log_nlp, "Loading HanLP MTL model: %s", path_to_utf8(model_path).c_str());
  return load_tagger(model_path);
}

HanlpPipeline::HanlpPipeline(const ZhNlpCpuSettings& settings, std::unique_ptr<Model> model,
                             NerModelConfiguration configuration)
    : settings_(settings), model_(std::move(model)), configuration_(std::move(configuration)) {}

NlpArtifacts HanlpPipeline::process_text(TextView text, int sharers) const {
  const Ranges pieces = sentence_spans(text, settings_.max_sentence_chars);
  std::vector<TextView> sentences;
  for (const Range piece : pieces) sentences.push_back(slice(text, piece));
  ZhNlpCpuSettings share = settings_;
  // With 8 threads and 3 sharers, each call gets 2; with more sharers than threads, each still
  // gets 1. `sharers` must not be 0.
  share.torch_threads = std::max(1, settings_.torch_threads / sharers);
  const ModelOutput output = run_hanlp_mtl_in_batches(*model_, sentences, share);

  NlpArtifacts artifacts;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Ranges offsets = token_char_offsets(sentences[i], output.tokens[i]);
    for (std::size_t token = 0; token < offsets.size(); ++token) {
      artifacts.add_word({offsets[token].shifted(pieces[i].start), output.tokens[i][token].word_class});
    }
    for (const auto& [label, tokens] : output.entities[i]) {
      const auto entity = entity_for(label);
      // Checked before indexing: an empty or out-of-range token range would read outside
      // `offsets`.
      if (!entity || tokens.empty() || !Range{0, std::ssize(offsets)}.covers(tokens)) continue;
      // Token ranges exclude their end, so the last token is at `end - 1`. Characters between the
      // tokens, such as spaces, become part of the entity.
      const Range range{offsets[tokens.start].start, offsets[tokens.end - 1].end};
      if (!range.empty())
        artifacts.entities.push_back({range.shifted(pieces[i].start), *entity, score_for(*entity)});
    }
  }
  artifacts.entities = dedupe_span_entity_scores(artifacts.entities);
  return artifacts;
}

std::set<Entity> HanlpPipeline::get_supported_entities() const {
  std::set<Entity> entities;
  for (const auto& [label, entity] : configuration_.model_to_presidio_entity_mapping) {
    if (!configuration_.labels_to_ignore.contains(entity_label(entity))) entities.insert(entity);
  }
  return entities;
}

// A label missing from the mapping may still be one of our own names. The ignore list is tested
// against both the model's label and ours, so either spelling suppresses the entity.
std::optional<Entity> HanlpPipeline::entity_for(std::string_view model_label) const {
  const auto& mapping = configuration_.model_to_presidio_entity_mapping;
  const auto& ignored = configuration_.labels_to_ignore;
  const auto mapped = mapping.find(model_label);
  const auto entity = mapped == mapping.end() ? entity_from_label(model_label) : mapped->second;
  if (!entity || ignored.contains(model_label) || ignored.contains(entity_label(*entity)))
    return std::nullopt;
  return entity;
}

// With the default configuration an organization scores 0.85 * 0.4 = 0.34, other entities 0.85.
double HanlpPipeline::score_for(Entity entity) const {
  const bool low = configuration_.low_score_entity_names.contains(entity);
  return configuration_.default_score * (low ? configuration_.low_confidence_score_multiplier : 1.0);
}

}  // namespace velmora::nlp
