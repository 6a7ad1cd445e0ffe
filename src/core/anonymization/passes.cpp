#include "core/anonymization/passes.h"

namespace velmora {

std::span<const Pass> result_rules() {
  return {};
}

std::span<const Pass> merge_steps() {
  return {};
}

}  // namespace velmora
