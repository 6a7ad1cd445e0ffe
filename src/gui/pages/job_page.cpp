/*
 * Switches a page's progress, failure and warning cards on and off around a job. Starting and
 * ending progress both call the subclass's refresh_controls(), so its controls follow the job.
 */
#include "gui/pages/job_page.h"

namespace velmora::gui {

JobPage::JobPage()
    : progress_(new ProgressCard),
      failure_(new NoticeList(NoticeList::Tone::Failure)),
      warnings_(new NoticeList(NoticeList::Tone::Warning)) {}

void JobPage::add_status_cards() {
  for (QWidget* card : QWidgetList{progress_, failure_, warnings_}) column()->addWidget(card);
}

void JobPage::begin_progress(const QString& title) {
  progress_->begin(title);
  refresh_controls();
  reveal(progress_);
}

void JobPage::end_progress() {
  refresh_controls();
  // Focus inside the card is moved to the page first; otherwise hiding the card would let Qt
  // choose the next widget.
  if (progress_->isAncestorOf(window()->focusWidget())) setFocus();
  progress_->hide();
}

void JobPage::show_failure(const QString& title, const QString& message) {
  failure_->show_messages(title, {message});
  reveal(failure_);
}

void JobPage::show_warnings(const QStringList& warnings) {
  warnings_->show_messages("请人工复核以下事项", warnings);
  reveal(warnings_);
}

void JobPage::clear_notices() {
  failure_->hide();
  warnings_->hide();
}

}  // namespace velmora::gui
