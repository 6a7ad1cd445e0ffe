// How a fused span takes the place of its pieces.
#pragma once

#include "core/span.h"

namespace velmora::rules {

// `fused`, and of `spans` whatever lies outside them and is more than punctuation, sorted by position. Just
// `spans` when nothing was fused.
Spans with_fused_spans(TextView text, const Spans& spans, const Spans& fused);

}  // namespace velmora::rules
