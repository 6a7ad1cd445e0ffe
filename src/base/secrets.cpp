/*
 * Reads, writes and removes named secrets through QtKeychain, turning its asynchronous jobs into
 * blocking calls. Each call posts a job to one long-lived thread and polls a future for the
 * Answer, which PlatformStore reduces to the result its interface promises. secret_store chooses
 * between that store and a replacement each time it is called.
 */
#include "base/secrets.h"

#include <qt6keychain/keychain.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <future>
#include <memory>

#include "base/environment.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr auto SERVICE = "Tarnwick";
constexpr auto PATIENCE = 30s;

std::atomic<SecretStore*> replacement = nullptr;

// Without a session bus, D-Bus would try to launch one, and that can hang.
bool store_may_run() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  return true;
#else
  const std::string address = environment_value("DBUS_SESSION_BUS_ADDRESS");
  if (address.empty()) return QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus");
  return !address.starts_with("disabled:") && !address.starts_with("autolaunch:");
#endif
}

// QtKeychain queues all jobs on the thread that ran the first, and needs an event loop there. So they get a
// thread that lasts as long as the process; it is never joined, because a store may never answer.
QObject* keychain_context() {
  static QObject* const context = [] {
    auto* thread = new QThread;
    auto* object = new QObject;
    object->moveToThread(thread);
    thread->start();
    return object;
  }();
  return context;
}

struct Answer {
  // An Answer built from {} therefore reads as an unavailable store, which is what run_job returns
  // when it gives up.
  QKeychain::Error error = QKeychain::NoBackendAvailable;
  std::string value;

  bool store_available() const { return error == QKeychain::NoError || error == QKeychain::EntryNotFound; }
};

template <class Job>
Answer run_job(const std::string& name, const std::string& value, const std::stop_token& stop) {
  if (!store_may_run() || stop.stop_requested()) return {};
  // Shared with the posted lambda, because the caller may stop waiting while the job still runs; a
  // promise on this stack would be gone by the time deliver sets it.
  const auto promise = std::make_shared<std::promise<Answer>>();
  std::future<Answer> answer = promise->get_future();
  QMetaObject::invokeMethod(keychain_context(), [=] {
    auto* job = new Job(SERVICE);  // deletes itself
    job->setKey(QString::fromStdString(name));
    // The requires tests let one template serve three job types: a call is compiled only where the
    // job has that method.
    if constexpr (requires { job->setTextData({}); }) job->setTextData(QString::fromStdString(value));
    const auto deliver = [job, promise] {
      Answer result{job->error()};
      if constexpr (requires { job->textData(); }) result.value = job->textData().toStdString();
      promise->set_value(result);
    };
    QObject::connect(job, &Job::finished, job, deliver, Qt::SingleShotConnection);
    job->start();
  });

  const QDeadlineTimer deadline(PATIENCE);
  while (answer.wait_for(25ms) != std::future_status::ready) {
    if (stop.stop_requested() || deadline.hasExpired()) return {};
  }
  try {
    return answer.get();
  } catch (const std::future_error&) {
    // Reached when the last copy of the promise goes away without a value, which get() reports as
    // a broken promise.
    return {};
  }
}

class PlatformStore : public SecretStore {
public:
  SecretLookup read(const std::string& name, const std::stop_token& stop) override {
    const Answer answer = run_job<QKeychain::ReadPasswordJob>(name, {}, stop);
    return {answer.store_available(), answer.value};
  }
  bool write(const std::string& name, const std::string& value, const std::stop_token& stop) override {
    return run_job<QKeychain::WritePasswordJob>(name, value, stop).error == QKeychain::NoError;
  }
  bool remove(const std::string& name, const std::stop_token& stop) override {
    return run_job<QKeychain::DeletePasswordJob>(name, {}, stop).store_available();
  }
};

}  // namespace

SecretStore& secret_store() {
  static PlatformStore platform;
  // Loaded once, so that the test and the dereference see the same pointer even if another thread
  // replaces it in between.
  SecretStore* const store = replacement;
  return store ? *store : platform;
}

void replace_secret_store(SecretStore* store) {
  // The pointer is not owned, so the store must outlive its use through secret_store.
  replacement = store;
}

}  // namespace velmora
