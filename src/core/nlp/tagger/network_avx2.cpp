// This file is compiled with AVX2. Under its own name the linker could hand Eigen's AVX2 code to the portable
// kernel too, which would crash on an older processor.
#define Eigen EigenAvx2  // NOLINT(readability-identifier-naming)
#include "core/nlp/tagger/network_kernel.h"

namespace velmora::nlp {

void best_tags_avx2(const Network& network, const int* characters, int count, int* tags) {
  best_tags(network, characters, count, tags);
}

}  // namespace velmora::nlp
