#include "core/anonymization/masking_hub.h"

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
    const auto source = std::ranges::upper_bound(detected, edit.start, {}, &Span::end);
    const bool was_detected = source != detected.end() && source->overlaps(edit);
    emitted.push_back(was_detected ? source->with_range(edit) : Span{edit, Entity::Nrp, 1.0});
  }
  return emitted;
}

}  // namespace

MaskingHub::MaskingHub() : detector_(std::make_unique<Detector>()) {}

MaskingHub::~MaskingHub() = default;

MaskedText MaskingHub::mask(const FlatText& source, const MaskOptions& options) const {
  MaskOptions detection = options;
  detection.progress = progress_between(options.progress, 0, 0.9);
  const Spans spans = detector_->detect(source.text, detection);
  Replacements replacements = number_spans(source.text, spans, options.language);

  report(options.progress, 0.9, "正在替换敏感信息");
  MaskedText masked = substitute(source, std::move(replacements), options.language, options.log);
  masked.originals = spread_originals(masked.mapping);
  if (options.log) options.log->set_final_spans(emitted_spans(masked.edits, spans));
  return masked;
}

}  // namespace velmora
