// The window's end of the resident worker: one child process, with a line of UTF-8 for each job and for each
// answer. GUI thread only.
#pragma once

#include <QDeadlineTimer>
#include <QMap>
#include <QProcess>
#include <QTimer>
#include <memory>
#include <optional>

#include "base/files.h"

namespace velmora::gui {

struct WorkerCommand {
  Path program;
  QStringList arguments;
  Path cwd;
  QMap<QString, QString> env;  // on top of our own environment
  bool stdin_pipe = true;
};

class WarmWorkerLink : public QObject {
  Q_OBJECT

public:
  explicit WarmWorkerLink(QObject* parent = nullptr);
  ~WarmWorkerLink() override;

  // Stops the previous worker first. A failure is reported by start_failed() before this returns.
  void start(const WorkerCommand& command);

  // Queues the line, and never waits for the worker to read it. Throws Error when there is no live worker.
  void write_job(QByteArray line);

  // Asks the worker to quit, then terminates it, then kills it, and waits for each: up to 12 seconds in all,
  // or 5 when `fast`. Its remaining output is dropped, and exited() is not emitted.
  void stop(bool fast = false);

  // Ends the worker without waiting. What it had written is still delivered, and then exited().
  void kill();

  bool is_running() const { return process_ && process_->state() != QProcess::NotRunning; }
  bool stopping() const { return stopping_; }

signals:
  void line_received(const QString& line);
  // After the worker's last line; never 0 after a crash. A worker that is still running 5 seconds after the
  // end of its output is stopped, and reported with 1.
  void exited(int code);
  void start_failed(const QString& message);

private:
  class Output;

  void deliver_output();

  QProcess* process_ = nullptr;     // a new one for each start
  std::shared_ptr<Output> output_;  // and its output, which keeps the workers' outputs apart
  std::optional<int> exit_code_;
  std::optional<QDeadlineTimer> output_ended_;  // and when the worker must have exited
  QTimer drain_;
  bool stopping_ = false;
};

}  // namespace velmora::gui
