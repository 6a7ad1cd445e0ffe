/*
 * Runs the program without a window. The first argument selects an entry of MODES, whose function
 * gets the remaining arguments as paths and returns the exit status. Masking and review both go
 * through run_on_each(), which reports file by file, while the worker serves jobs from standard
 * input until serve_jobs() returns. An exception that escapes a mode, such as one from its setup,
 * is reported once in run_command_line().
 */
#include "jobs/command_line.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <iostream>

#include "base/qt_text.h"
#include "doc/review/zhipu_request_thread.h"
#include "jobs/diagnose.h"
#include "jobs/mask_job.h"
#include "jobs/review_job.h"
#include "jobs/weights_provision.h"
#include "jobs/worker.h"
#include "records/ledger_db.h"

namespace velmora::jobs {
namespace {

constexpr int WRONG_USAGE = 2;

using Files = std::vector<Path>;

struct Delivery {
  Path output;
  std::vector<std::string> warnings;
};

// Output paths go to standard output and all else to standard error. One failure does not stop the rest.
int run_on_each(const Files& files, const std::function<Delivery(const Path&)>& job) {
  int status = EXIT_SUCCESS;
  for (const Path& file : files) {
    try {
      const Delivery delivery = job(file);
      // Flushed so that a program reading through a pipe gets each path as soon as its file is
      // done.
      std::cout << path_to_utf8(delivery.output) << '\n' << std::flush;
      for (const std::string& warning : delivery.warnings)
        std::cerr << path_to_utf8(file) << ": 注意：" << warning << '\n';
    } catch (const std::exception&) {
      std::cerr << path_to_utf8(file) << ": " << current_failure_message() << '\n';
      // Later successes do not reset this: if the first of three files fails, the other two still
      // run and the status is 1.
      status = EXIT_FAILURE;
    }
  }
  return status;
}

Delivery mask_and_record(const MaskingHub& hub, const Path& file) {
  QElapsedTimer timer;
  timer.start();
  const MaskResult result = mask_file(hub, file);
  // Empty when the result names no file, in which case the removal below has nothing to delete.
  const Path output = result.output_path.value_or(Path());
  try {
    records::append_record(
        records::ledger_path(),
        {
            .kind = result.kind,
            .source_name = path_to_utf8(file.filename()),
            .output_path = output,
            .mapping = result.mapping,
            .result_text = result.text,
            .duration = records::format_duration_label(static_cast<double>(timer.elapsed()) / 1000),
        });
  } catch (const std::exception&) {
    // The record is the only copy of the mapping, so without it the job has failed.
    std::error_code ignored;
    // This overload reports through the error code instead of throwing, so a failed removal cannot
    // replace the exception that is rethrown next.
    std::filesystem::remove(output, ignored);
    throw;
  }
  return {output, result.warnings};
}

int run_mask(const Files& files) {
  provision_silently();
  // One hub serves all the files.
  const MaskingHub hub;
  return run_on_each(files, [&](const Path& file) { return mask_and_record(hub, file); });
}

int run_review(const Files& files) {
  // The service and the key are looked up once, before the first file; an exception here ends the
  // whole mode instead of being repeated for each file. Only `source` changes between files.
  ReviewRequest request{.service = review::load_review_service(),
                        .api_key = review::resolve_api_key(),
                        .program = path_from_qstring(QCoreApplication::applicationFilePath())};
  return run_on_each(files, [&](const Path& file) {
    request.source = file;
    const ReviewResult result = review_file(request);
    return Delivery{result.review.output_path.value_or(Path()), result.warnings};
  });
}

int run_worker(const Files&) {
  // Has to come before the first read or write on the standard streams.
  std::ios::sync_with_stdio(false);
  serve_jobs(std::cin, std::cout);
  return EXIT_SUCCESS;
}

// Declared early because of a cycle: run_diagnose() prints the usage, the usage lists MODES, and
// MODES names run_diagnose().
void print_usage(std::ostream& out);

int run_diagnose(const Files& subjects) {
  // A wrong number of subjects and an unknown subject both end up without a value, and so in the
  // usage text.
  const auto healthy = subjects.size() == 1 ? diagnose(path_to_utf8(subjects[0]), std::cout) : std::nullopt;
  if (healthy) return *healthy ? EXIT_SUCCESS : EXIT_FAILURE;
  print_usage(std::cerr);
  return WRONG_USAGE;
}

struct Mode {
  std::string_view flag;
  std::string_view operands;  // as the usage shows them; empty when it takes none
  std::string_view purpose;
  int (*run)(const Files&);
};

constexpr Mode MODES[] = {
    {"--mask", "文件...", "脱敏 .docx、.doc、.pdf 或 .txt 文件，结果保存在源文件旁", run_mask},
    {"--review", "文件...", "将 .docx、.doc 或 .pdf 合同按原文发送至审核服务，带批注的副本保存在源文件旁",
     run_review},
    {"--worker", "", "从标准输入逐行读取 JSON 任务（供窗口调用）", run_worker},
    {"--diagnose", "arbiter|ollama|hardware", "检查大模型设置、本地 Ollama 服务或硬件", run_diagnose},
};

void print_usage(std::ostream& out) {
  out << "用法：\n  velmora\n      打开窗口\n";
  for (const Mode& mode : MODES) {
    out << "  velmora " << mode.flag << (mode.operands.empty() ? "" : " ") << mode.operands << "\n      "
        << mode.purpose << '\n';
  }
}

}  // namespace

std::optional<int> run_command_line(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const QCoreApplication application(argc, argv);
  // Taken from Qt rather than from argv, since on Windows Qt reads the wide command line and so
  // keeps characters outside the code page.
  const QStringList arguments = QCoreApplication::arguments();
  const std::string flag = arguments.value(1).toStdString();
  // Handled ahead of the table, so this flag does not appear in the usage.
  if (flag == review::WORKER_FLAG) return review::run_once_from_stdin(std::cin, std::cout);
  Files files;
  for (const QString& argument : arguments.mid(2)) files.push_back(path_from_qstring(argument));

  const Mode* const mode = std::ranges::find(MODES, flag, &Mode::flag);
  // Operands have to be present exactly when the mode takes them: "--mask" alone and "--worker
  // a.txt" both fail here. The comparison with the end comes first, as `mode` may not be
  // dereferenced there.
  if (mode == std::end(MODES) || mode->operands.empty() != files.empty()) {
    // "--help" is not in MODES and so arrives here too, but it prints to standard output and
    // succeeds.
    const bool asked = flag == "--help";
    print_usage(asked ? std::cout : std::cerr);
    return asked ? EXIT_SUCCESS : WRONG_USAGE;
  }
  try {
    return mode->run(files);
  } catch (const std::exception&) {
    std::cerr << current_failure_message() << '\n';
    return EXIT_FAILURE;
  }
}

}  // namespace velmora::jobs
