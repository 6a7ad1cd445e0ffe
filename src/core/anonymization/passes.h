// The order in which the rules run. A pass's name is also its name in the stage log.
#pragma once

#include <span>
#include <string_view>

#include "core/span.h"

namespace velmora {

// One block of a document, and what the passes may know besides.
struct PassInput {
  TextView text;
  std::span<const Span> candidates;  // as the semantic decision left them
  Language language = Language::Zh;
  bool mask_country_in_geo_background = true;
};

struct Pass {
  std::string_view name;
  Spans (*run)(const PassInput& input, const Spans& spans);
};

// These run on the candidates, which may overlap.
std::span<const Pass> result_rules();

// These run once overlaps are resolved, and fuse neighbours.
std::span<const Pass> merge_steps();

}  // namespace velmora
