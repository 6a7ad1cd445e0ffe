/*
 * Does the review and the storing of a key on two threads of their own, and posts whatever they
 * have to report back to the GUI thread. busy_ and the signals are touched only there, so they
 * need no lock.
 */
#include "gui/pages/review_runner.h"

#include "base/environment.h"
#include "doc/review/zhipu_gateway.h"
#include "jobs/mask_job.h"

namespace velmora::gui {

void ReviewRunner::start(jobs::ReviewRequest request) {
  if (std::exchange(busy_, true)) return;
  review_ = std::jthread(
      [this, request = std::move(request), entered = entered_key_](const std::stop_token& stop) mutable {
        request.api_key = review::resolve_api_key(entered, stop);
        // run() is called here, on the worker thread, while the capture is made; only the function
        // it returns is carried over and called on the GUI thread.
        QMetaObject::invokeMethod(this, [this, announce = run(request, stop)] {
          busy_ = false;
          emit ended();
          if (announce) announce();
        });
      });
}

std::function<void()> ReviewRunner::run(const jobs::ReviewRequest& request, const std::stop_token& stop) {
  const auto progress = [this](double fraction, const std::string& message) {
    QMetaObject::invokeMethod(this,
                              [=, this] { emit progressed(fraction, QString::fromStdString(message)); });
  };
  try {
    return [this, result = jobs::review_file(request, progress, stop)] { emit succeeded(result); };
  } catch (const std::exception& error) {
    // A stop silences failures only: a review that still returns a result is announced as
    // succeeded.
    if (stop.stop_requested()) return {};
    QString message = QString::fromStdString(jobs::current_failure_message());
    if (dynamic_cast<const review::ApiKeyError*>(&error)) {
      if (environment_value(review::API_KEY_VARIABLE).empty()) {
        return
            [this, complaint = request.api_key.empty() ? QString() : message] { emit keyNeeded(complaint); };
      }
      // No key that the user enters would be used.
      message += QString("该密钥来自环境变量 %1。").arg(review::API_KEY_VARIABLE);
    }
    return [this, message] { emit failed(message); };
  }
}

void ReviewRunner::keep_key(const std::string& key) {
  entered_key_ = key;
  // Stops the earlier storing and waits for it before the next begins. With the assignment below
  // alone, both threads could run at once, and the older key might be written last.
  storing_ = {};
  storing_ = std::jthread([this, key](const std::stop_token& stop) {
    if (!review::store_api_key(key, stop) && !stop.stop_requested()) {
      QMetaObject::invokeMethod(this, &ReviewRunner::keyNotStored);
    }
  });
}

}  // namespace velmora::gui
