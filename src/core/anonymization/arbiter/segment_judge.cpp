/*
 * Puts one chunk of text to the model and turns the reply into verdicts. decide_candidates goes
 * through decide_segment, which answers from the cache if it can and otherwise calls try_once
 * until an attempt is accepted or a limit stops it. try_once turns an Error into an empty decision
 * and leaves the reason and the run of silences in members, which decide_segment reads afterwards.
 */
#include "core/anonymization/arbiter/segment_judge.h"

#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <thread>

#include "base/log.h"
#include "core/anonymization/arbiter/transport.h"

namespace velmora::arbiter {
namespace {

std::atomic<int> call_seq = 0;

void diag_timing(const QString& line) {
  QFile log(qEnvironmentVariable("VX_LLM_TIMING_LOG"));
  if (!log.fileName().isEmpty() && log.open(QIODevice::Append | QIODevice::Text)) {
    log.write(line.toUtf8() + '\n');
  }
}

// An HttpError of a kind other than Status or TooLarge means that no answer came. A bad status, an
// oversized answer or an unreadable reply shows that a service is there, so it ends the run of
// silences.
bool is_silence(const Error& error) {
  const auto* http = dynamic_cast<const HttpError*>(&error);
  return http && http->kind() != HttpError::Kind::Status && http->kind() != HttpError::Kind::TooLarge;
}

}  // namespace

struct SegmentJudge::Call {
  int number = 0;
  Json messages;
  Offset text_length = 0;
  std::size_t candidate_count = 0;
};

void SegmentJudge::clear_verdict_cache() {
  cache_.clear();
  stats_ = {};
  silent_attempts_ = 0;
  reset_run_stats();
}

SegmentDecision SegmentJudge::decide_segment(TextView text, const Candidates& candidates,
                                             const OnAttempt& on_attempt) {
  if (!config_.is_usable()) return {};
  // A set, so order and repeats among the candidates do not matter: [A, B] and [B, A, A] share one
  // cached answer.
  std::pair question(Text(text), std::set(candidates.begin(), candidates.end()));
  if (const auto cached = cache_.find(question); cached != cache_.end()) return cached->second;

  const Call call{++call_seq, build_messages(text, candidates), length(text), candidates.size()};
  SegmentDecision decision;
  for (int attempt = 1; attempt <= MAX_ATTEMPTS && !decision.ok; ++attempt) {
    // Silences add up across calls. With 4 attempts a call and a limit of 6, a first silent call
    // uses 4, the next stops after 2, and later ones make no attempt.
    if (silent_attempts_ >= MAX_SILENT_ATTEMPTS) break;
    std::this_thread::sleep_for(retry_pause_ * (attempt - 1));
    if (on_attempt) on_attempt(attempt);
    decision = try_once(call, attempt);
  }
  ++(decision.ok ? stats_.llm_ok : stats_.llm_fail);
  write_run_stats(stats_);
  if (decision.ok) {
    // Only an accepted decision is remembered, so a question that failed is put to the model again
    // next time.
    cache_.emplace(std::move(question), decision);
  } else {
    last_failure_ = attempt_failure_;
  }
  return decision;
}

SegmentDecision SegmentJudge::try_once(const Call& call, int attempt) {
  QElapsedTimer timer;
  timer.start();
  const auto log_timing = [&](const QString& outcome) {
    diag_timing(QString::asprintf("call#%d ncand=%zu try%d %.1fs %s len=%td", call.number,
                                  call.candidate_count, attempt, static_cast<double>(timer.elapsed()) / 1000,
                                  qUtf8Printable(outcome), call.text_length));
  };
  try {
    const Text content = from_utf8(chat_completion(config_, call.messages));
    SegmentDecision decision = parse_segment(content);
    log_timing(QString("OK outlen=%1 verds=%2").arg(content.size()).arg(decision.verdicts.size()));
    decision.ok = !decision.verdicts.empty() || call.candidate_count == 0;
    silent_attempts_ = 0;
    if (decision.ok) return decision;
    attempt_failure_ = "模型没有给出判定。";
    qCWarning(log_arbiter, "model arbiter empty/no-verdict (attempt %d/%d)", attempt, MAX_ATTEMPTS);
  } catch (const Error& error) {
    silent_attempts_ = is_silence(error) ? silent_attempts_ + 1 : 0;
    attempt_failure_ = error.what();
    log_timing(QString("FAIL ") + error.what());
    qCWarning(log_arbiter, "model arbiter call failed (attempt %d/%d): %s", attempt, MAX_ATTEMPTS,
              error.what());
  }
  return {};
}

Verdicts SegmentJudge::decide_candidates(TextView text, const Candidates& candidates, bool fill_missing) {
  if (candidates.empty()) return {};
  Verdicts verdicts = decide_segment(text, candidates).verdicts;
  // An empty map is not filled up, so the caller can tell a call without an answer from a chunk in
  // which every candidate is sensitive.
  if (verdicts.empty() || !fill_missing) return verdicts;
  for (const Text& candidate : candidates) {
    if (!verdicts.try_emplace(candidate, Verdict{candidate}).second) continue;
    qCDebug(log_arbiter, "model arbiter missed candidate of length %zu; defaulting sensitive=True",
            candidate.size());
  }
  return verdicts;
}

}  // namespace velmora::arbiter
