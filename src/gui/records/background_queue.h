#pragma once

#include <QThreadPool>

#include "base/log.h"

namespace velmora::gui {

// Runs work that may wait, for a locked database or a slow disk, on a thread of its own and in order. Call it
// from the GUI thread. Its destruction waits for the work, and delivers nothing more.
class BackgroundQueue {
public:
  BackgroundQueue() { pool_.setMaxThreadCount(1); }

  // `done` gets the result on the GUI thread; if `work` throws, a result that is empty.
  template <class Work, class Done>
  void run(Work work, Done done) {
    pool_.start([this, work, done, generation = generation_] {
      decltype(work()) result{};
      try {
        result = work();
      } catch (const std::exception& error) {
        qCWarning(log_gui, "%s", error.what());
      }
      QMetaObject::invokeMethod(&pool_, [this, done, generation, result = std::move(result)]() mutable {
        if (generation == generation_) done(std::move(result));
      });
    });
  }

  // Nothing that was asked for so far is started or delivered any more.
  void abandon() {
    pool_.clear();
    ++generation_;
  }

  // A context for connections that must end with the queue.
  QObject* lifetime() { return &pool_; }

private:
  int generation_ = 0;
  QThreadPool pool_;
};

}  // namespace velmora::gui
