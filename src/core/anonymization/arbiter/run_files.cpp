#include "core/anonymization/arbiter/run_files.h"

#include <QDir>
#include <thread>

#include "base/error.h"
#include "base/json.h"
#include "base/qt_text.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velmora::arbiter {
namespace {

constexpr std::chrono::milliseconds POLL_INTERVAL{200};

std::mutex llm_inproc_lock;

Path run_folder() {
  Path folder = path_from_qstring(QDir::tempPath()) / "Tarnwick";
#ifndef Q_OS_WIN
  folder += "-" + std::to_string(getuid());
#endif
  return folder;
}

// Anyone may write to the temporary folder, so a link of this name could be another user's trap.
void ensure_run_folder() {
  const Path folder = run_folder();
  std::error_code ignored;
  if (is_symlink(folder, ignored)) throw Error("无法使用临时文件夹：" + path_to_utf8(folder));
  ensure_private_folder(folder);
}

[[noreturn]] void throw_unusable(const Path& lock_file) {
  throw Error("无法使用锁文件：" + path_to_utf8(lock_file));
}

}  // namespace

RequestLock::RequestLock() : among_threads_(llm_inproc_lock), path_(lock_file_path()) {
  ensure_run_folder();
  while (!try_lock_file()) std::this_thread::sleep_for(POLL_INTERVAL);
}

#ifdef Q_OS_WIN

bool RequestLock::try_lock_file() {
  const auto open = [&] {
    return CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE,
                       nullptr);
  };
  HANDLE file = open();
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
    // So says also a file that its last holder is just deleting.
    std::this_thread::sleep_for(POLL_INTERVAL);
    file = open();
  }
  if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_SHARING_VIOLATION) throw_unusable(path_);
  file_ = reinterpret_cast<std::intptr_t>(file);
  return file != INVALID_HANDLE_VALUE;
}

RequestLock::~RequestLock() {
  CloseHandle(reinterpret_cast<HANDLE>(file_));
}

#else

bool RequestLock::try_lock_file() {
  const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (file < 0) throw_unusable(path_);
  const bool locked = flock(file, LOCK_EX | LOCK_NB) == 0;
  const bool broken = !locked && errno != EWOULDBLOCK && errno != EINTR;
  // The last holder may have deleted the file between our opening and locking it.
  struct stat status = {};
  if (locked && fstat(file, &status) == 0 && status.st_nlink > 0) {
    file_ = file;
    return true;
  }
  close(file);
  if (broken) throw_unusable(path_);
  return false;
}

RequestLock::~RequestLock() {
  unlink(path_.c_str());
  close(static_cast<int>(file_));
}

#endif

void write_run_stats(const RunStats& stats) {
  try {
    ensure_run_folder();
    write_file_atomically(run_stats_path(), R"({"llm_ok": )" + std::to_string(stats.llm_ok) +
                                                R"(, "llm_fail": )" + std::to_string(stats.llm_fail) + "}");
  } catch (const Error&) {
    // The counts only inform; a job does not depend on them.
  }
}

RunStats read_run_stats() {
  const Json counts = read_json_object(run_stats_path()).value_or(Json::object());
  const auto ok = integer_form(counts.value("llm_ok", Json(0)));
  const auto fail = integer_form(counts.value("llm_fail", Json(0)));
  return ok && fail ? RunStats{*ok, *fail} : RunStats{};
}

void reset_run_stats() {
  // Every job comes by here, and most never use the model: spare them the write.
  if (read_run_stats() != RunStats{}) write_run_stats({});
}

Path lock_file_path() {
  return run_folder() / "quillet_ollama.lock";
}

Path run_stats_path() {
  return run_folder() / "quillet_llm_runstats.json";
}

}  // namespace velmora::arbiter
