/*
 * Feeds masking jobs one at a time to a long-lived worker process and turns its replies into
 * signals. A job passes from submit() through a background task into waiting_, becomes current_ in
 * dispatch(), and leaves when read_event() sees its end, the worker exits or it is cancelled.
 * Queue and current job are touched on the GUI thread only; background_ does the slow work and
 * posts its results back. A finished job is recorded in the background before succeeded() is
 * emitted.
 */
#include "gui/pages/mask_runner.h"

#include <utility>

#include "base/error.h"
#include "base/qt_text.h"
#include "jobs/local_model.h"
#include "jobs/mask_job.h"
#include "records/ledger_db.h"

namespace velmora::gui {
namespace {

QString member_text(const Json& event, std::string_view key) {
  return QString::fromStdString(text_form(member(event, key)));
}

QByteArray job_line(const std::string& id, const MaskRequest& request) {
  Json job = {{"cmd", "mask"}, {"id", id}};
  if (request.file) {
    job["path"] = path_to_utf8(*request.file);
  } else {
    job["text"] = request.text.toStdString();
  }
  return QByteArray::fromStdString(dump_json(job));
}

records::FinishedJob finished_job(const MaskRequest& request, const Json& done, double seconds) {
  records::FinishedJob job{
      .kind = records::job_kind_from_name(text_form(member(done, "kind"))),
      .source_name = request.file ? path_to_utf8(request.file->filename()) : "粘贴的文本",
      .mapping =
          records::tuples_from_mapping_rows(records::mapping_from_json(dump_json(member(done, "mapping")))),
      .duration = records::format_duration_label(seconds),
  };
  if (request.file) {
    job.output_path = path_from_utf8(text_form(member(done, "output_path")));
  } else {
    job.result_text = text_member(done, "text");
  }
  return job;
}

// A result that could not be recorded is still a result, and says so in a warning.
MaskOutcome recorded_outcome(const records::FinishedJob& job, const Json& warnings) {
  const Text text = job.result_text.value_or(Text());
  MaskOutcome outcome{.output_path = job.output_path,
                      .text = to_qstring(text),
                      .duration = QString::fromStdString(job.duration)};
  for (const Json& warning : warnings) outcome.warnings << QString::fromStdString(text_form(warning));
  try {
    outcome.rows = mapping_rows_for_record(records::append_record(records::ledger_path(), job));
  } catch (const std::exception&) {
    // Without a stored record to read back, the rows come straight from the job's mapping, so the
    // user still sees them.
    outcome.rows = mapping_rows_for_drawer(job.mapping, text);
    outcome.warnings << QString::fromStdString("本次结果未能写入脱敏记录：" +
                                               jobs::current_failure_message());
  }
  return outcome;
}

}  // namespace

MaskRunner::MaskRunner(WorkerCommand worker) : worker_(std::move(worker)) {
  // A single thread runs the tasks one after another, so two jobs cannot change the thinking mode
  // or write their records at the same time.
  background_.setMaxThreadCount(1);
  connect(&link_, &WarmWorkerLink::line_received, this, &MaskRunner::read_event);
  connect(&link_, &WarmWorkerLink::start_failed, this,
          [this](const QString& reason) { fail_current("无法启动脱敏引擎：" + reason); });
  connect(&link_, &WarmWorkerLink::exited, this, [this](int code) {
    // Cleared on every exit, whether by kill or crash, so that dispatch() may start a fresh worker
    // for the next job in the queue.
    worker_is_dying_ = false;
    fail_current(QString("脱敏引擎意外退出（代码 %1），请重试。").arg(code));
    dispatch();
  });
}

MaskRunner::~MaskRunner() {
  if (current_) link_.kill();
}

void MaskRunner::warm_up() {
  if (!link_.is_running()) link_.start(worker_);
}

// The job frees itself after whichever of the three signals ends it, so callers must not keep the
// pointer beyond that. The thinking mode is copied now, and a later switch does not affect this
// job.
MaskJob* MaskRunner::submit(MaskRequest request) {
  auto* job = new MaskJob(std::move(request), std::to_string(++last_id_), this);
  connect(job, &MaskJob::succeeded, job, &QObject::deleteLater);
  connect(job, &MaskJob::failed, job, &QObject::deleteLater);
  connect(job, &MaskJob::cancelled, job, &QObject::deleteLater);
  background_.start([this, job, think = deep_think_] {
    jobs::set_deep_thinking(think);
    QMetaObject::invokeMethod(this, [this, job] {
      // A job cancelled during the background task was in neither current_ nor waiting_, so
      // cancel() could only mark it; the mark is honoured here.
      if (job->cancelling_) return emit job->cancelled();
      waiting_.push_back(job);
      if (current_) emit job->progressed(0, "正在等待上一个任务完成…");
      dispatch();
    });
  });
  return job;
}

// A running job is stopped by killing the worker, and its cancelled() follows when the exit is
// reported. A waiting job ends at once. One whose result is already being recorded still ends in
// succeeded().
void MaskRunner::cancel(MaskJob* job) {
  job->cancelling_ = true;
  if (job == current_) {
    worker_is_dying_ = true;
    link_.kill();
  } else if (std::erase(waiting_, job) > 0) {
    emit job->cancelled();
  }
}

void MaskRunner::dispatch() {
  // A loop, because a job that fails while being sent leaves current_ empty and the next one gets
  // its turn. Nothing is sent to a worker that has been killed but has not yet exited.
  while (!current_ && !worker_is_dying_ && !waiting_.empty()) {
    current_ = waiting_.front();
    waiting_.pop_front();
    // Started here and not in submit(), so time spent waiting does not count towards the duration.
    current_->clock_.start();
    emit current_->progressed(0, "正在分析…");
    warm_up();
    try {
      // Checked again because a failed start may already have ended the job through
      // fail_current().
      if (current_) link_.write_job(job_line(current_->id_, current_->request_));
    } catch (const Error& error) {
      fail_current(error.what());
    }
  }
}

void MaskRunner::read_event(const QString& line) {
  const Json event = parse_json(line.toStdString()).value_or(Json());
  // Drops lines that do not belong to the current job, such as a late reply to an earlier one.
  if (!current_ || text_form(member(event, "id")) != current_->id_) return;
  const QString kind = member_text(event, "event");
  if (kind == "progress") {
    emit current_->progressed(real_form(member(event, "fraction")).value_or(0),
                              member_text(event, "message"));
  } else if (kind == "done") {
    // current_ is emptied before recording starts, so the dispatch() below can send the next job
    // while this result is still being written.
    record(std::exchange(current_, nullptr), event);
  } else if (kind == "failed") {
    fail_current(member_text(event, "message"));
  }
  dispatch();
}

void MaskRunner::record(MaskJob* job, const Json& done) {
  // The request is copied and the clock read here on the GUI thread; 2500 ms become 2.5 seconds.
  background_.start([this, job, done, request = job->request_, seconds = job->clock_.elapsed() / 1000.0] {
    const MaskOutcome outcome =
        recorded_outcome(finished_job(request, done, seconds), member(done, "warnings"));
    QMetaObject::invokeMethod(this, [this, job, outcome] {
      emit jobRecorded();
      emit job->succeeded(outcome);
    });
  });
}

void MaskRunner::fail_current(const QString& message) {
  // current_ is cleared before any signal goes out, so slots do not find the ended job still in
  // place. A second report about the same job, such as an exit after a failure, finds nothing and
  // returns.
  MaskJob* job = std::exchange(current_, nullptr);
  if (!job) return;
  if (job->cancelling_) {
    emit job->cancelled();
  } else {
    emit job->failed(message);
  }
}

}  // namespace velmora::gui
