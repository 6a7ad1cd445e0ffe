/*
 * Puts a drop zone over its two buttons and wires them together: the shortcut and the remove
 * button act on the zone, and the start button emits startRequested with the file that the zone
 * holds at that moment. The card keeps no copy of the file.
 */
#include "gui/widgets/upload_card.h"

#include <QShortcut>

#include "gui/theme/spacing_scale.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {

UploadCard::UploadCard(UploadPolicy policy, QWidget* page, QPushButton* start_button)
    : page_(page),
      zone_(new DropZone(std::move(policy), page)),
      remove_button_(new ActionButton("移除文件", "x")),
      start_button_(start_button) {
  bind_start_keys(start_button_);
  connect(new QShortcut(QKeySequence::Open, page), &QShortcut::activated, zone_, &DropZone::browse);
  connect(remove_button_, &QPushButton::clicked, zone_, &DropZone::clear);
  connect(start_button_, &QPushButton::clicked, this,
          [this] { emit startRequested(zone_->file().value_or(Path())); });

  QBoxLayout* actions = make_row(nullptr, ACTION_BAR_SPACING);
  actions->addStretch(1);
  actions->addWidget(remove_button_);
  actions->addWidget(start_button_);
  QBoxLayout* column = make_card(this, 16);
  column->addWidget(zone_, 1);
  column->addLayout(actions);
}

void UploadCard::set_busy(bool busy) {
  zone_->setEnabled(!busy);
  // The end of a job does not enable the buttons by itself: without a file they stay disabled.
  remove_button_->setEnabled(zone_->file() && !busy);
  start_button_->setEnabled(zone_->file() && !busy);
}

void UploadCard::focus_next_step() {
  (zone_->file() ? start_button_ : page_)->setFocus();
}

}  // namespace velmora::gui
