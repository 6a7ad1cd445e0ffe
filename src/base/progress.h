#pragma once

#include <functional>
#include <string>

namespace velmora {

// Told how far a long step has come (0 to 1) and what it is doing (Chinese, UTF-8). May be empty.
using Progress = std::function<void(double fraction, const std::string& message)>;

inline void report(const Progress& progress, double fraction, const std::string& message) {
  if (progress) progress(fraction, message);
}

// The progress of a step that fills the stretch from `from` to `to` of `whole`.
inline Progress progress_between(const Progress& whole, double from, double to) {
  return [=](double fraction, const std::string& message) {
    report(whole, from + (to - from) * fraction, message);
  };
}

}  // namespace velmora
