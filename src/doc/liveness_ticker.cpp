/*
 * Sends estimated progress from a background thread while the caller's own thread is blocked. The
 * constructor reports the start itself and then launches the thread, which wakes at each tick,
 * eases the elapsed time into a percentage and reports it when it has risen. Destroying the ticker
 * asks the thread to stop and joins it, so the callback must not wait for the thread that destroys
 * the ticker.
 */
#include "doc/liveness_ticker.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/waiting.h"

namespace velmora {
namespace {

constexpr double EASING_RATE = 1.8;
constexpr double CEILING = 0.85;
constexpr double MIN_ESTIMATE_SEC = 1;

void report_quietly(const Progress& progress, int percent, const std::string& detail) {
  try {
    progress(percent / 100.0, detail);
  } catch (const std::exception&) {
    qCDebug(log_doc) << "A progress report failed";
  }
}

}  // namespace

double ease_out_fraction(double elapsed, double estimated) {
  // When the estimate is reached this gives 1 - e^-1.8, about 0.83; the cap takes over at about
  // 1.05 times the estimate.
  return estimated <= 0 ? 1 : std::min(CEILING, 1 - std::exp(-EASING_RATE * elapsed / estimated));
}

LivenessTicker::LivenessTicker(const Progress& progress, int start_pct, int end_pct,
                               const std::string& detail, TickerPace pace) {
  const int start = std::clamp(start_pct, 0, 100);
  const int span = std::clamp(end_pct, 0, 100) - start;
  // Without a callback or a range to fill, there is neither a first report nor a thread.
  if (!progress || span <= 0) return;
  report_quietly(progress, start, detail);
  // Captures copies, so the thread does not depend on the caller's `progress` and `detail`.
  heartbeat_ = std::jthread([=](const std::stop_token& stop) {
    using Seconds = std::chrono::duration<double>;
    const auto began = std::chrono::steady_clock::now();
    // Rounded up, so that a tick below one millisecond does not become zero and keep the thread
    // spinning.
    const auto tick = std::chrono::ceil<std::chrono::milliseconds>(Seconds(pace.tick_sec));
    for (int current = start; sleep_unless_stopped(tick, stop);) {
      const Seconds elapsed = std::chrono::steady_clock::now() - began;
      const double fraction =
          ease_out_fraction(elapsed.count(), std::max(MIN_ESTIMATE_SEC, pace.estimated_sec));
      // From 10 to 50 the span is 40, and the highest report is 10 + int(39 * 0.85) = 43.
      const int percent = start + static_cast<int>((span - 1) * fraction);
      if (percent > current) report_quietly(progress, current = percent, detail);
    }
  });
}

}  // namespace velmora
