/*
 * Builds the card of a running job and keeps it in step with that job. begin() resets and shows
 * it, set_progress() then moves the bar, and a click or Escape ends in cancelRequested(). The
 * enabled state of the cancel button doubles as the flag for a pending cancel.
 */
#include "gui/widgets/progress_card.h"

#include <QKeyEvent>
#include <algorithm>

#include "gui/theme/spacing_scale.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {

ProgressCard::ProgressCard()
    : title_(make_label({}, "cardTitle")),
      message_(make_label({}, "cardHint")),
      percent_(make_label({}, "progressPercent")),
      bar_(new QProgressBar),
      cancel_(new ActionButton("取消", "x")) {
  message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bar_->setTextVisible(false);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    // The focus moves to the card first, since a disabled button cannot keep it.
    setFocus();
    cancel_->setEnabled(false);
    message_->setText("正在取消…");
    emit cancelRequested();
  });

  QBoxLayout* texts = make_row(nullptr, 12);
  texts->addWidget(title_);
  texts->addWidget(message_, 1);
  texts->addWidget(percent_);
  QBoxLayout* status = make_column(nullptr, 8);
  status->addLayout(texts);
  status->addWidget(bar_);
  QBoxLayout* row = make_row(nullptr, CARD_SPACING);
  row->addLayout(status, 1);
  row->addWidget(cancel_);
  make_card(this)->addLayout(row);
  hide();
}

void ProgressCard::begin(const QString& title) {
  title_->setText(title);
  // This must precede set_progress(), which returns early while the button is disabled.
  cancel_->setEnabled(true);
  bar_->setValue(0);
  set_progress(0, "正在准备…");
  show();
  // Not the button itself: a second press of the key that started the job would cancel it.
  setFocus();
}

void ProgressCard::set_progress(double fraction, const QString& message) {
  if (!cancel_->isEnabled()) return;
  // A fraction of 0.426 gives 42, and a later 0.3 leaves the bar at 42.
  bar_->setValue(std::max(bar_->value(), static_cast<int>(100 * std::clamp(fraction, 0.0, 1.0))));
  percent_->setText(QString::number(bar_->value()) + "%");
  message_->setText(message);
}

void ProgressCard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    cancel_->click();
  } else {
    QFrame::keyPressEvent(event);
  }
}

}  // namespace velmora::gui
