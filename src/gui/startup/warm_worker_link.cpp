/*
 * Runs one worker process at a time and turns its output into signals. start() creates a pipe and
 * hands it to a detached thread, which splits the bytes into lines and queues them under a lock;
 * on the GUI thread the drain timer calls deliver_output(), which empties the queue and emits.
 * Thread and link share the Output, so the thread may outlast a stopped worker, and comparing
 * output_ shows whether a line still belongs to the current one. exited() waits for the end of the
 * output, and then for the exit code or a deadline.
 */
#include "gui/startup/warm_worker_link.h"

#include <QDeadlineTimer>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "base/error.h"
#include "base/log.h"
#include "base/qt_text.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace velmora::gui {
namespace {

constexpr int QUIT_GRACE_MS = 8000;
constexpr int FAST_QUIT_GRACE_MS = 1000;
constexpr int SIGNAL_GRACE_MS = 2000;
constexpr int EXIT_AFTER_OUTPUT_MS = 5000;
constexpr int DRAIN_INTERVAL_MS = 50;
constexpr std::size_t READ_CHUNK_BYTES = 64 * 1024;

QProcessEnvironment worker_environment(const QMap<QString, QString>& extra) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : extra.asKeyValueRange()) environment.insert(name, value);
  // Set after the caller's values, so they cannot override it. The thread counts below are only
  // defaults: a value from the caller or the system wins.
  environment.insert("QUILLET_WORKER", "1");
  for (const char* name : {"OMP_NUM_THREADS", "MKL_NUM_THREADS", "OPENBLAS_NUM_THREADS"}) {
    if (!environment.contains(name)) environment.insert(name, "1");
  }
  return environment;
}

// Asks it to quit, then terminates it, then kills it.
void shut_down(QProcess* process, int quit_grace_ms) {
  if (process->state() == QProcess::NotRunning) return;
  if (process->isWritable()) process->write("{\"cmd\":\"quit\"}\n");
  // The channel closes once the quit line has been written, so the worker also sees the end of its
  // input.
  process->closeWriteChannel();
  if (process->waitForFinished(quit_grace_ms)) return;
  process->terminate();
  if (process->waitForFinished(SIGNAL_GRACE_MS)) return;
  process->kill();
  process->waitForFinished(SIGNAL_GRACE_MS);
}

}  // namespace

// The standard output of one worker. QProcess does not tell when its pipe ends while the process runs on, so
// the pipe is ours, and a thread of its own reads it.
class WarmWorkerLink::Output {
public:
  Output() {
#ifdef Q_OS_WIN
    SECURITY_ATTRIBUTES inherited{static_cast<DWORD>(sizeof(SECURITY_ATTRIBUTES)), nullptr, TRUE};
    if (!CreatePipe(&read_end_, &write_end_, &inherited, 0) ||
        !SetHandleInformation(read_end_, HANDLE_FLAG_INHERIT, 0)) {
      throw Error("无法创建脱敏引擎的输出管道");
    }
#else
    int ends[2];
    if (pipe(ends) != 0) throw Error("无法创建脱敏引擎的输出管道");
    read_end_ = ends[0];
    write_end_ = ends[1];
    // Other child processes must not inherit these ends, since a stray copy of the write end would
    // keep the output from ever ending. The copy that dup2() makes for the worker does not carry
    // the flag.
    for (const int end : ends) fcntl(end, F_SETFD, FD_CLOEXEC);
#endif
  }

  ~Output() {
    close_write_end();
    close_end(read_end_);
  }

  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // The process that `process` starts next writes into this pipe.
  void give_to(QProcess& process) const {
    // Keeps QProcess from making an output pipe of its own. The modifier below then puts our write
    // end in place of the null device.
    process.setStandardOutputFile(QProcess::nullDevice());
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier(
        [end = write_end_](QProcess::CreateProcessArguments* arguments) {
          arguments->startupInfo->hStdOutput = end;
        });
#else
    process.setChildProcessModifier([end = write_end_] { dup2(end, STDOUT_FILENO); });
#endif
  }

  // Once the worker has its own copy.
  void close_write_end() {
    // As long as this process holds a write end, the reader never sees the end of the output. The
    // handle is reset, so the destructor's second call does nothing.
    close_end(write_end_);
  }

  // On the reader's thread, until the end of the output.
  void read_all() {
    QByteArray pending;
    for (QByteArray chunk; !(chunk = read_some()).isEmpty();) {
      // Chunks may break anywhere: "ab\ncd" queues "ab" and keeps "cd", and a following "e\n"
      // completes "cde".
      pending += chunk;
      qsizetype end = 0;
      for (qsizetype feed; (feed = pending.indexOf('\n', end)) >= 0; end = feed + 1) {
        queue(pending.mid(end, feed - end));
      }
      pending.remove(0, end);
    }
    // A last line without a newline still counts.
    if (!pending.isEmpty()) queue(pending);
    const std::scoped_lock lock(mutex_);
    // Set only after the last line is queued, so whoever sees it in take() has also received every
    // line.
    ended_ = true;
  }

  // The lines read so far, and whether they are the last.
  std::pair<std::deque<QByteArray>, bool> take() {
    const std::scoped_lock lock(mutex_);
    return {std::exchange(lines_, {}), ended_};
  }

private:
#ifdef Q_OS_WIN
  using End = HANDLE;
  static constexpr End NO_END = nullptr;
  static void close_end(End& end) {
    if (end != NO_END) CloseHandle(std::exchange(end, NO_END));
  }
  QByteArray read_some() const {
    QByteArray chunk(READ_CHUNK_BYTES, Qt::Uninitialized);
    DWORD got = 0;
    // A failed read counts as the end, since Windows reports a closed write end as an error.
    if (!ReadFile(read_end_, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr)) got = 0;
    chunk.resize(got);
    return chunk;
  }
#else
  using End = int;
  static constexpr End NO_END = -1;
  static void close_end(End& end) {
    if (end != NO_END) close(std::exchange(end, NO_END));
  }
  QByteArray read_some() const {
    QByteArray chunk(READ_CHUNK_BYTES, Qt::Uninitialized);
    ssize_t got = 0;
    // An interrupted read is tried again, because an empty chunk would mean the end to read_all().
    do {
      got = read(read_end_, chunk.data(), static_cast<std::size_t>(chunk.size()));
    } while (got < 0 && errno == EINTR);
    chunk.resize(std::max<ssize_t>(got, 0));
    return chunk;
  }
#endif

  void queue(QByteArray line) {
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    const std::scoped_lock lock(mutex_);
    lines_.push_back(std::move(line));
  }

  End read_end_ = NO_END;
  End write_end_ = NO_END;
  std::mutex mutex_;
  std::deque<QByteArray> lines_;
  bool ended_ = false;
};

WarmWorkerLink::WarmWorkerLink(QObject* parent) : QObject(parent) {
  drain_.setInterval(DRAIN_INTERVAL_MS);
  connect(&drain_, &QTimer::timeout, this, &WarmWorkerLink::deliver_output);
}

WarmWorkerLink::~WarmWorkerLink() {
  stop(true);
}

void WarmWorkerLink::start(const WorkerCommand& command) {
  stop(true);
  // stop() has just set it.
  stopping_ = false;

  std::shared_ptr<Output> output;
  try {
    output = std::make_shared<Output>();
  } catch (const Error& error) {
    emit start_failed(QString::fromStdString(error.what()));
    return;
  }
  auto* process = new QProcess(this);
  process->setProcessEnvironment(worker_environment(command.env));
  process->setWorkingDirectory(path_to_qstring(command.cwd));
  process->setStandardErrorFile(QProcess::nullDevice());
  if (!command.stdin_pipe) process->setStandardInputFile(QProcess::nullDevice());
  output->give_to(*process);
  process->start(path_to_qstring(command.program), command.arguments);
  // The child has its copy once start() returns. This must happen before the reader runs, and also
  // when the start has failed.
  output->close_write_end();
  if (!process->waitForStarted()) {
    process->deleteLater();
    emit start_failed(process->errorString());
    return;
  }

  // Set only after a successful start, so after a failure process_ stays null and is_running()
  // false.
  process_ = process;
  output_ = output;
  exit_code_.reset();
  output_ended_.reset();
  connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
    // A crash with code 0 becomes 1, while a crash with 11 stays 11 and a normal 0 stays 0.
    if (process == process_) exit_code_ = status == QProcess::CrashExit && code == 0 ? 1 : code;
  });
  // The thread holds only the Output, never the link, so nobody has to join it. The last holder
  // closes the pipe.
  std::thread([output] { output->read_all(); }).detach();
  drain_.start();
  qCInfo(log_gui, "脱敏 bridge 已启动 pid=%lld", process->processId());
}

void WarmWorkerLink::write_job(QByteArray line) {
  if (!line.endsWith('\n')) line += '\n';
  if (!is_running() || !process_->isWritable() || process_->write(line) < 0) throw Error("脱敏引擎未就绪");
}

void WarmWorkerLink::stop(bool fast) {
  stopping_ = true;
  drain_.stop();
  // Everything is detached before the wait: deliver_output() finds no output, and the exit that
  // shut_down() waits for no longer reaches this object. deleteLater() only takes effect after the
  // wait.
  output_.reset();
  QProcess* process = std::exchange(process_, nullptr);
  if (!process) return;
  process->disconnect(this);
  process->deleteLater();
  shut_down(process, fast ? FAST_QUIT_GRACE_MS : QUIT_GRACE_MS);
}

void WarmWorkerLink::kill() {
  // process_ and output_ stay in place, so deliver_output() still hands out the rest and reports
  // the exit.
  if (is_running()) process_->kill();
}

// A slot may stop or replace the worker between two lines.
void WarmWorkerLink::deliver_output() {
  // Holds on to this worker's output while slots run, as they may reset or replace output_.
  const std::shared_ptr<Output> output = output_;
  if (!output) return;
  auto [lines, ended] = output->take();
  for (const QByteArray& line : lines) {
    if (output != output_) return;
    emit line_received(QString::fromUtf8(line));
  }
  if (!ended || output != output_) return;
  // The deadline is set once, on the first pass after the end. An exit with code 3 that comes 200
  // ms later is reported at the next tick as 3; with none in 5000 ms the worker is shut down and
  // reported as 1.
  if (!output_ended_) output_ended_ = QDeadlineTimer(EXIT_AFTER_OUTPUT_MS);
  if (!exit_code_ && !output_ended_->hasExpired()) return;

  // It answers no more, so it is as good as ended.
  QProcess* process = std::exchange(process_, nullptr);
  output_.reset();
  drain_.stop();
  process->disconnect(this);
  process->deleteLater();
  if (!exit_code_)
    qCWarning(log_gui, "脱敏 worker 已关闭输出却未退出，将其停止 pid=%lld", process->processId());
  shut_down(process, FAST_QUIT_GRACE_MS);
  // Comes last, with the link already cleared, so a slot may call start() right away.
  emit exited(exit_code_.value_or(1));
}

}  // namespace velmora::gui
