#include "gui/startup/warm_worker_link.h"

#include <utility>

#include "base/error.h"
#include "base/log.h"
#include "base/qt_text.h"

namespace velmora::gui {
namespace {

constexpr int QUIT_GRACE_MS = 8000;
constexpr int FAST_QUIT_GRACE_MS = 1000;
constexpr int SIGNAL_GRACE_MS = 2000;

QProcessEnvironment worker_environment(const QMap<QString, QString>& extra) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : extra.asKeyValueRange()) environment.insert(name, value);
  environment.insert("QUILLET_WORKER", "1");
  for (const char* name : {"OMP_NUM_THREADS", "MKL_NUM_THREADS", "OPENBLAS_NUM_THREADS"}) {
    if (!environment.contains(name)) environment.insert(name, "1");
  }
  return environment;
}

}  // namespace

WarmWorkerLink::~WarmWorkerLink() {
  stop(true);
}

void WarmWorkerLink::start(const WorkerCommand& command) {
  stop(true);
  stopping_ = false;

  auto* process = new QProcess(this);
  process->setProcessEnvironment(worker_environment(command.env));
  process->setWorkingDirectory(path_to_qstring(command.cwd));
  process->setStandardErrorFile(QProcess::nullDevice());
  if (!command.stdin_pipe) process->setStandardInputFile(QProcess::nullDevice());
  process->start(path_to_qstring(command.program), command.arguments);
  if (!process->waitForStarted()) {
    process->deleteLater();
    emit start_failed(process->errorString());
    return;
  }

  process_ = process;
  connect(process, &QProcess::readyReadStandardOutput, this, [this, process] { deliver_lines(process); });
  connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
    deliver_lines(process);
    if (process == process_) emit exited(status == QProcess::CrashExit && code == 0 ? 1 : code);
  });
  qCInfo(log_gui, "脱敏 bridge 已启动 pid=%lld", process->processId());
}

void WarmWorkerLink::write_job(QByteArray line) {
  if (!line.endsWith('\n')) line += '\n';
  if (!is_running() || !process_->isWritable() || process_->write(line) < 0) throw Error("脱敏引擎未就绪");
}

void WarmWorkerLink::stop(bool fast) {
  stopping_ = true;
  QProcess* process = std::exchange(process_, nullptr);
  if (!process) return;
  process->disconnect(this);
  process->deleteLater();
  if (process->state() == QProcess::NotRunning) return;

  if (process->isWritable()) process->write("{\"cmd\":\"quit\"}\n");
  process->closeWriteChannel();
  if (process->waitForFinished(fast ? FAST_QUIT_GRACE_MS : QUIT_GRACE_MS)) return;
  process->terminate();
  if (process->waitForFinished(SIGNAL_GRACE_MS)) return;
  process->kill();
  process->waitForFinished(SIGNAL_GRACE_MS);
}

void WarmWorkerLink::kill() {
  if (is_running()) process_->kill();
}

// A slot may stop or replace the worker between two lines.
void WarmWorkerLink::deliver_lines(QProcess* process) {
  while (process == process_ &&
         (process->canReadLine() || (!is_running() && process->bytesAvailable() > 0))) {
    QByteArray line = process->readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    emit line_received(QString::fromUtf8(line));
  }
}

}  // namespace velmora::gui
