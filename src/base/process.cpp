/*
 * Runs another program through QProcess and sees it to its end. run_program finds, prepares and
 * starts it, hands over the input, and then polls in wait_for_end. A stop or an expired deadline
 * leads to end_group, which also reaches the program's children. Each platform has its own pair of
 * set_apart and end_group; on Unix the second depends on the process group made by the first.
 */
#include "base/process.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>

#include "base/qt_text.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <unistd.h>

#include <csignal>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace velmora {
namespace {

using End = ProcessResult::End;

// Each expiry lets wait_for_end look at the stop and the deadline, so this bounds how late they
// are noticed.
constexpr int POLL_MS = 25;
constexpr int GRACE_MS = 500;

#ifdef Q_OS_WIN

void set_apart(QProcess& process) {
  process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* arguments) {
    arguments->flags |= CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP;
    arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
    arguments->startupInfo->wShowWindow = SW_HIDE;
  });
}

void end_group(QProcess& process) {
  QProcess killer;
  set_apart(killer);
  // /T includes the child processes. It runs before kill() because the tree is traced from its
  // parent, which must still exist.
  killer.start("taskkill", {"/T", "/F", "/PID", QString::number(process.processId())});
  killer.waitForFinished();
  process.kill();
}

#else

void set_apart(QProcess& process) {
  process.setChildProcessModifier([] {
    // Makes the child the leader of a new group whose number is its own process id. This runs
    // between fork and exec, where only async-signal-safe calls are allowed.
    setsid();
#ifdef Q_OS_LINUX
    // Outside our group it would miss a Ctrl-C, and outlive a crash.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
  });
}

void end_group(QProcess& process) {
  const auto group = static_cast<pid_t>(process.processId());
  // processId() is 0 when nothing is running, and kill() with 0 would signal our own group. A
  // negative number below addresses the program's whole group.
  if (group <= 0) return;
  kill(-group, SIGTERM);
  process.waitForFinished(GRACE_MS);
  // Sent even if the program itself ended within the grace period, since its children may have
  // ignored SIGTERM.
  kill(-group, SIGKILL);
}

#endif

void prepare(QProcess& process, const Path& program, const Command& command) {
  QStringList arguments;
  for (const std::string& argument : command.arguments) arguments << QString::fromStdString(argument);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : command.environment) {
    environment.insert(QString::fromStdString(name), QString::fromStdString(value));
  }
  process.setProgram(path_to_qstring(program));
  process.setArguments(arguments);
  process.setProcessEnvironment(environment);
  if (command.discard_output) {
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
  }
  set_apart(process);
}

End wait_for_end(QProcess& process, const Command& command, const std::stop_token& stop) {
  const QDeadlineTimer deadline =
      command.timeout ? QDeadlineTimer(*command.timeout) : QDeadlineTimer(QDeadlineTimer::Forever);
  // waitForFinished() also returns false for a process that has already ended; the state tells
  // that from an expired poll.
  while (!process.waitForFinished(POLL_MS) && process.state() != QProcess::NotRunning) {
    if (!stop.stop_requested() && !deadline.hasExpired()) continue;
    // When both apply, the stop takes precedence over the time-out.
    const End end = stop.stop_requested() ? End::Stopped : End::TimedOut;
    end_group(process);
    process.waitForFinished();
    return end;
  }
  return process.exitStatus() == QProcess::NormalExit ? End::Exited : End::Crashed;
}

}  // namespace

ProcessResult run_program(const Command& command, const std::stop_token& stop) {
  if (stop.stop_requested()) return {.end = End::Stopped};
  const std::optional<Path> program =
      command.program.has_parent_path() ? command.program : find_program(path_to_utf8(command.program));
  if (!program) return {};

  QProcess process;
  prepare(process, *program, command);
  process.start();
  if (!process.waitForStarted(-1)) return {};
  // Only buffers the input, which is sent during the waiting. The channel closes once the buffer
  // has been written.
  process.write(command.input.data(), std::ssize(command.input));
  process.closeWriteChannel();

  // QProcess collects the output while it waits, so a talkative program is not blocked by a full
  // pipe. The exit code stays -1 for every end but Exited.
  ProcessResult result{wait_for_end(process, command, stop)};
  if (result.end == End::Exited) result.exit_code = process.exitCode();
  if (!command.discard_output) {
    result.output = process.readAllStandardOutput().toStdString();
    result.error_output = process.readAllStandardError().toStdString();
  }
  return result;
}

std::optional<Path> find_program(std::string_view name) {
  const QString found = QStandardPaths::findExecutable(QString::fromUtf8(name.data(), std::ssize(name)));
  if (found.isEmpty()) return std::nullopt;
  return path_from_qstring(found);
}

}  // namespace velmora
