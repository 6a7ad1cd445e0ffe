// The measurements of velmora-bench. Each takes the arguments after its name and prints its figures.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace velmora::bench {

using Arguments = std::vector<std::string>;

void measure_entities(const Arguments& arguments);
void measure_mask(const Arguments& arguments);
void measure_records(const Arguments& arguments);

template <class Work>
double seconds_for(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace velmora::bench
