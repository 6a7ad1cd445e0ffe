/*
 * Threads draw indices from one atomic counter until it passes the count, so a slow index holds up
 * only its own thread.
 */
#include "base/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {

void parallel_for(std::size_t count, int threads, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next = 0;
  std::once_flag first_failure;
  std::exception_ptr failure;
  const auto drain = [&] {
    try {
      for (std::size_t index = next++; index < count; index = next++) work(index);
    } catch (...) {
      // Moves the counter to the end, so the other threads find nothing at their next draw.
      next = count;
      std::call_once(first_failure, [&] { failure = std::current_exception(); });
    }
  };
  {
    // Leaving this scope joins the threads, so `failure` is read only after the last has ended.
    std::vector<std::jthread> others;
    // Starts at 1 for the caller's own share: 3 indices and 8 threads start 2 more.
    for (std::size_t i = 1; i < std::min<std::size_t>(count, threads); ++i) others.emplace_back(drain);
    drain();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace velmora
