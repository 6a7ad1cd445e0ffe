/*
 * Gives the shared `best_tags` a name for the kernel that suits any processor.
 */
#include "core/nlp/tagger/network_kernel.h"

namespace velmora::nlp {

void best_tags_portable(const Network& network, const int* characters, int count, int* tags) {
  best_tags(network, characters, count, tags);
}

}  // namespace velmora::nlp
