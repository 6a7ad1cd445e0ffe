/*
 * Fills the place of a records list with a centred icon, a title and an optional hint.
 */
#include "gui/records/empty_state.h"

#include "gui/icons/glyph_atlas.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {

RecordsEmptyState::RecordsEmptyState(QWidget* parent)
    : QFrame(parent),
      title_(make_label({}, "recordsEmptyTitle", Qt::AlignCenter)),
      hint_(make_label({}, "recordsEmptyHint", Qt::AlignCenter)) {
  setObjectName("recordsEmptyState");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  hint_->setWordWrap(true);
  // The icon is given as a function of the tint mode, so its colour can follow the theme.
  auto* inbox = new GlyphLabel(
      [](const TintMode& mode) { return lucide_stroke_icon("inbox", mode.text_muted, 48, 1.25); }, 48);
  inbox->setObjectName("recordsEmptyIcon");

  QBoxLayout* column = make_column(this, 12, {24, 32, 24, 32});
  // This stretch and its twin below share the free height, which centres the group.
  column->addStretch(1);
  column->addWidget(inbox, 0, Qt::AlignHCenter);
  column->addWidget(title_);
  column->addWidget(hint_);
  column->addStretch(1);
  set_message("暂无记录");
}

void RecordsEmptyState::set_message(const QString& title, const QString& hint) {
  title_->setText(title);
  hint_->setText(hint.trimmed());
  // A hint that is empty or only blanks is hidden, so it takes up no room under the title.
  hint_->setVisible(!hint_->text().isEmpty());
}

}  // namespace velmora::gui
