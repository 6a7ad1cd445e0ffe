// What the processes of one user share about model requests: a lock, and the counts of the latest run. Both
// are files in an owner-only folder under the temporary folder.
#pragma once

#include <cstdint>
#include <mutex>

#include "base/files.h"

namespace velmora::arbiter {

// While it lives, no other thread or process has a model request in flight. Not re-entrant.
// The lock is the operating system's, so it holds however long a request takes, and dies with its holder.
class RequestLock {
public:
  // Waits for its turn, without a limit. Throws Error when the lock file can be neither made nor taken over.
  RequestLock();
  ~RequestLock();
  RequestLock(const RequestLock&) = delete;
  RequestLock& operator=(const RequestLock&) = delete;

private:
  bool try_lock_file();

  std::scoped_lock<std::mutex> among_threads_;
  Path path_;
  std::intptr_t file_ = 0;  // a descriptor, or a HANDLE
};

// Calls that reached the model: those that were answered, and those whose every attempt failed.
struct RunStats {
  std::int64_t llm_ok = 0;
  std::int64_t llm_fail = 0;

  friend bool operator==(const RunStats&, const RunStats&) = default;
};

// These never fail: what cannot be written is dropped, and what cannot be read counts as zeros.
void write_run_stats(const RunStats& stats);
RunStats read_run_stats();
void reset_run_stats();

Path lock_file_path();
Path run_stats_path();

}  // namespace velmora::arbiter
