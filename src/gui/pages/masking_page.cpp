/*
 * Runs one masking job at a time for the pages built on it, through a runner that it only refers
 * to. job_ marks the page as busy from submit() until end_job(), which all three endings of a job
 * reach.
 */
#include "gui/pages/masking_page.h"

namespace velmora::gui {

MaskingPage::MaskingPage(MaskRunner& runner) : runner_(runner), mapping_(new MappingCard) {
  connect(progress(), &ProgressCard::cancelRequested, this, [this] {
    if (job_) runner_.cancel(job_);
  });
}

void MaskingPage::add_job_cards() {
  add_status_cards();
  column()->addWidget(mapping_);
}

void MaskingPage::start_job(MaskRequest request) {
  if (busy()) return;
  clear_job_cards();
  job_ = runner_.submit(std::move(request));
  // Connecting this late misses nothing, since the job sends no signal before submit() has
  // returned.
  connect(job_, &MaskJob::progressed, progress(), &ProgressCard::set_progress);
  connect(job_, &MaskJob::cancelled, this, &MaskingPage::end_job);
  connect(job_, &MaskJob::failed, this, [this](const QString& message) {
    show_failure("脱敏失败", message);
    end_job();
  });
  connect(job_, &MaskJob::succeeded, this, [this](const MaskOutcome& outcome) {
    show_warnings(outcome.warnings);
    mapping_->set_rows(outcome.rows);
    show_outcome(outcome);
    end_job();
  });
  begin_progress("正在脱敏");
}

void MaskingPage::end_job() {
  // Let go of the job first, so that busy() is false by the time end_progress() runs.
  job_.clear();
  end_progress();
}

void MaskingPage::clear_job_cards() {
  clear_notices();
  mapping_->set_rows({});
}

}  // namespace velmora::gui
