/*
 * Turns the detected spans into numbered replacements, lets the arbiter revise these, and has them
 * substituted in the source. The originals are derived last, because they come from the finished
 * mapping. The spans that are logged are rebuilt from the edits, so they show what was really
 * replaced.
 */
#include "core/anonymization/masking_hub.h"

#include "core/anonymization/arbiter/model_arbiter.h"
#include "core/anonymization/detector.h"
#include "core/anonymization/numbering.h"
#include "core/anonymization/spreading.h"
#include "core/anonymization/substitution.h"

namespace velmora {
namespace {

// The ranges that became placeholders, each under the label that it was detected with, if any.
Spans emitted_spans(const Edits& edits, const Spans& detected) {
  Spans emitted;
  for (const Edit& edit : edits) {
    if (edit.empty() || !parse_numbered_placeholder(edit.text)) continue;
    // This relies on `detected` being sorted and free of overlaps. With spans 0–3 and 5–9, an edit
    // at 3–5 finds 5–9 as the first that ends after 3; they do not overlap, so the edit is logged
    // as Nrp with score 1.0.
    const auto source = std::ranges::upper_bound(detected, edit.start, {}, &Span::end);
    const bool was_detected = source != detected.end() && source->overlaps(edit);
    emitted.push_back(was_detected ? source->with_range(edit) : Span{edit, Entity::Nrp, 1.0});
  }
  return emitted;
}

}  // namespace

MaskingHub::MaskingHub() : detector_(std::make_unique<Detector>()) {}

// Defined here because the header only declares Detector, and unique_ptr needs the complete type
// to delete it.
MaskingHub::~MaskingHub() = default;

MaskedText MaskingHub::mask(const FlatText& source, const MaskOptions& options) const {
  const auto settings = options.use_arbiter ? arbiter::load_config() : arbiter::ModelArbiterConfig();
  // A language model takes far longer than all the rest.
  const double detected = settings.is_usable() ? 0.1 : 0.9;

  // Without a usable model, detection reports up to 0.9 and the arbiter is left the empty stretch
  // from 0.9 to 0.9.
  MaskOptions detection = options;
  detection.progress = progress_between(options.progress, 0, detected);
  const Spans spans = detector_->detect(source.text, detection);
  // The word list knows the simplified forms.
  const Text simplified = to_simplified(source.text);
  // The lookup applies a position to `simplified`, so the conversion must leave the offsets
  // unchanged.
  auto [replacements, warnings] = arbiter::arbitrate(
      settings, source.text, number_spans(source.text, spans, options.language), options.language,
      progress_between(options.progress, detected, 0.9),
      [&](Offset position) { return detector_->vocabulary().word_at(simplified, position); });

  report(options.progress, 0.9, "正在替换敏感信息");
  MaskedText masked = substitute(source, std::move(replacements), options.language, options.log);
  masked.warnings.insert(masked.warnings.end(), warnings.begin(), warnings.end());
  masked.originals = spread_originals(masked.mapping);
  if (options.log) options.log->set_final_spans(emitted_spans(masked.edits, spans));
  return masked;
}

}  // namespace velmora
