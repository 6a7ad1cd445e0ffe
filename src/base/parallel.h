#pragma once

#include <cstddef>
#include <functional>

namespace velmora {

// Calls `work` once for each index below `count`, on at most `threads` threads of which the caller's is one.
// After an exception no further index is begun, and the first one is rethrown here.
void parallel_for(std::size_t count, int threads, const std::function<void(std::size_t)>& work);

}  // namespace velmora
