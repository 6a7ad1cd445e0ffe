// A name, short name, address or identifier that is masked anywhere is masked wherever it stands again.
#pragma once

#include "core/anonymization/known_originals.h"
#include "core/anonymization/placeholders.h"
#include "core/nlp/vocabulary.h"

namespace velmora {

// `spans` and the further occurrences of what they cover, also of the short forms of company names (华星 and
// 华星公司 for 北京华星科技有限公司), but not inside an unrelated longer word (高峰 in 高峰期). The result is
// sorted and does not overlap.
Spans spread(TextView text, const Spans& spans, const nlp::Vocabulary& vocabulary);

// Those originals of `mapping` that are spread, each with its placeholder.
KnownOriginals spread_originals(const Mapping& mapping);

}  // namespace velmora
