#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <set>

#include "core/anonymization/arbiter/prompt.h"
#include "core/anonymization/arbiter/reply.h"
#include "core/anonymization/arbiter/run_files.h"
#include "core/anonymization/arbiter/settings.h"

namespace velmora::arbiter {

// Asks the model about one chunk of text at a time, with retries. It remembers the answers and counts the
// calls of one run, so make one for each job. The calls block and never throw. Not thread-safe.
//
// When VX_LLM_TIMING_LOG names a file, each attempt adds a line to it, without any of the text.
class SegmentJudge {
public:
  static constexpr int MAX_ATTEMPTS = 4;
  // After this many attempts in a row that a service did not answer at all, it is asked no more in this run:
  // each may cost a whole time-out. More than one call's, so that a single hard chunk does not end the run.
  static constexpr int MAX_SILENT_ATTEMPTS = MAX_ATTEMPTS + 2;

  // Told before each attempt, from 1.
  using OnAttempt = std::function<void(int attempt)>;

  // The pause grows with each attempt: once, twice and three times `retry_pause`.
  explicit SegmentJudge(ModelArbiterConfig config,
                        std::chrono::milliseconds retry_pause = std::chrono::milliseconds(600))
      : config_(std::move(config)), retry_pause_(retry_pause) {}

  const ModelArbiterConfig& config() const { return config_; }
  const RunStats& stats() const { return stats_; }
  // Why the last failed call failed, in Chinese.
  const std::string& last_failure() const { return last_failure_; }

  // Forgets the answers and the silences, and zeroes the counts here and in their file.
  void clear_verdict_cache();

  // Empty and not `ok` when the settings are not usable or no attempt gave a verdict. Without candidates, any
  // readable reply will do.
  SegmentDecision decide_segment(TextView text, const Candidates& candidates,
                                 const OnAttempt& on_attempt = {});

  // Empty when there is no answer. With `fill_missing`, a candidate that the model skipped is sensitive.
  Verdicts decide_candidates(TextView text, const Candidates& candidates, bool fill_missing = true);

private:
  struct Call;
  SegmentDecision try_once(const Call& call, int attempt);

  ModelArbiterConfig config_;
  std::chrono::milliseconds retry_pause_;
  std::map<std::pair<Text, std::set<Text>>, SegmentDecision> cache_;
  RunStats stats_;
  int silent_attempts_ = 0;
  std::string attempt_failure_;  // becomes the last failure unless a retry succeeds
  std::string last_failure_;
};

}  // namespace velmora::arbiter
