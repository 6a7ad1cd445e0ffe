#pragma once

#include <QObject>
#include <thread>

#include "jobs/review_job.h"

namespace velmora::gui {

// Runs one review at a time, away from the GUI thread. Call it from that thread, where its signals arrive
// too. Its destruction cancels the review and waits.
class ReviewRunner : public QObject {
  Q_OBJECT

public:
  bool busy() const { return busy_; }

  // Fills in the key itself.
  void start(jobs::ReviewRequest request);
  void cancel() { review_.request_stop(); }

  // Puts the key into the credential store, and uses it from now on whether or not that takes it.
  void keep_key(const std::string& key);

signals:
  void progressed(double fraction, const QString& message);
  // For each review, when busy() is false again; then at most one of the next three, none if it was
  // cancelled.
  void ended();
  void succeeded(const jobs::ReviewResult& result);
  void failed(const QString& message);
  void keyNeeded(const QString& complaint);  // empty when there is no key yet

  void keyNotStored();

private:
  // What is then to be emitted.
  std::function<void()> run(const jobs::ReviewRequest& request, const std::stop_token& stop);

  bool busy_ = false;
  std::string entered_key_;
  std::jthread storing_;
  std::jthread review_;
};

}  // namespace velmora::gui
