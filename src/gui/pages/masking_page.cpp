#include "gui/pages/masking_page.h"

namespace velmora::gui {

MaskingPage::MaskingPage(MaskRunner& runner)
    : runner_(runner),
      progress_(new ProgressCard),
      failure_(new NoticeList(NoticeList::Tone::Failure)),
      warnings_(new NoticeList(NoticeList::Tone::Warning)),
      mapping_(new MappingCard) {
  connect(progress_, &ProgressCard::cancelRequested, this, [this] {
    if (job_) runner_.cancel(job_);
  });
}

void MaskingPage::add_job_cards() {
  for (QWidget* card : QWidgetList{progress_, failure_, warnings_, mapping_}) column()->addWidget(card);
}

void MaskingPage::start_job(MaskRequest request) {
  if (busy()) return;
  clear_job_cards();
  job_ = runner_.submit(std::move(request));
  connect(job_, &MaskJob::progressed, progress_, &ProgressCard::set_progress);
  connect(job_, &MaskJob::cancelled, this, &MaskingPage::end_job);
  connect(job_, &MaskJob::failed, this, [this](const QString& message) {
    show_failure("脱敏失败", message);
    end_job();
  });
  connect(job_, &MaskJob::succeeded, this, [this](const MaskOutcome& outcome) {
    warnings_->show_messages("请人工复核以下事项", outcome.warnings);
    mapping_->set_rows(outcome.rows);
    show_outcome(outcome);
    end_job();
    reveal(warnings_);
  });
  progress_->begin("正在脱敏");
  refresh_controls();
  reveal(progress_);
}

void MaskingPage::end_job() {
  job_.clear();
  refresh_controls();
  if (progress_->isAncestorOf(window()->focusWidget())) setFocus();
  progress_->hide();
}

void MaskingPage::show_failure(const QString& title, const QString& message) {
  failure_->show_messages(title, {message});
  reveal(failure_);
}

void MaskingPage::clear_job_cards() {
  failure_->hide();
  warnings_->hide();
  mapping_->set_rows({});
}

}  // namespace velmora::gui
