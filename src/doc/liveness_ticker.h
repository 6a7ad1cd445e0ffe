// Keeps a progress display moving while a step that reports nothing blocks its thread.
#pragma once

#include <string>
#include <thread>

#include "base/progress.h"

namespace velmora {

// From 0 towards 0.85, which it reaches a little after the estimate; 1 when the estimate is not positive.
double ease_out_fraction(double elapsed, double estimated);

struct TickerPace {
  double estimated_sec = 20;
  double tick_sec = 0.45;
};

// Reports `start_pct` at once, and then, from a thread of its own, whole percentages that rise towards
// `end_pct` without reaching it. No report comes after the ticker has died. What `progress` throws is
// dropped.
class LivenessTicker {
public:
  LivenessTicker(const Progress& progress, int start_pct, int end_pct, const std::string& detail,
                 TickerPace pace = {});

private:
  std::jthread heartbeat_;
};

// Runs `step` on the calling thread, and returns or throws what it does.
template <class Step>
auto run_with_liveness_ticker(const Progress& progress, int start_pct, int end_pct, const std::string& detail,
                              const Step& step, TickerPace pace = {}) {
  const LivenessTicker ticker(progress, start_pct, end_pct, detail, pace);
  return step();
}

}  // namespace velmora
