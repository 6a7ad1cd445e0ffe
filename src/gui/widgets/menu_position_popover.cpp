/*
 * A popup that holds the layout chooser in a shadowed shell and appears next to an anchor widget.
 * The constructor builds the content and puts a fade and a slide into one parallel group.
 * popup_near then fixes the size, cuts the mask, works out the resting place and starts the group.
 * A choice is passed on as layoutChosen before the popup closes, and each hiding stops the
 * animations.
 */
#include "gui/widgets/menu_position_popover.h"

#include <QBitmap>
#include <QPainter>
#include <algorithm>

#include "gui/theme/spacing_scale.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {
namespace {

constexpr int WINDOW_MARGIN = 8;

// The corners are cut off rather than left translucent, which without a compositor is black.
QBitmap rounded_mask(QSize size) {
  // A new bitmap has undefined content, so it is cleared first. Only the pixels painted in color1
  // stay visible in the window.
  QBitmap mask(size);
  mask.clear();
  QPainter painter(&mask);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::color1);
  painter.drawRoundedRect(mask.rect(), CARD_RADIUS_PX - 2, CARD_RADIUS_PX - 2);
  painter.end();
  return mask;
}

}  // namespace

MenuPositionPopover::MenuPositionPopover(QWidget* parent, NavigationLayout nav_layout)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint),
      chooser_(new LayoutChooser(true)),
      slide_(new QPropertyAnimation(this, "pos")) {
  setObjectName("menuPositionPopover");

  auto* shell = new QFrame;
  shell->setObjectName("menuPositionPopoverShell");
  cast_shadow(shell);
  QBoxLayout* column = make_column(shell, 6, {12, 12, 12, 12});
  column->addWidget(make_label("菜单位置", "menuPositionTitle"));
  column->addWidget(chooser_);
  make_column(this, 0)->addWidget(shell);

  auto* fade = new QPropertyAnimation(this, "windowOpacity");
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  for (QPropertyAnimation* animation : {fade, slide_}) {
    animation->setDuration(MENU_POSITION_POPOVER_ANIM_MS);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // The group takes ownership of both animations. The fade's end values are fixed, while the
    // slide's are set at each opening.
    opening_.addAnimation(animation);
  }

  set_nav_layout(nav_layout);
  connect(chooser_, &LayoutChooser::layoutChosen, this, [this](NavigationLayout layout) {
    emit layoutChosen(layout);
    close();
  });
}

void MenuPositionPopover::popup_near(const QWidget* anchor, bool above, bool align_end) {
  opening_.stop();
  ensurePolished();
  // The size hint depends on the style sheet, so polishing comes first. The mask and fit_in_window
  // read the size, so it must be settled before them.
  setFixedSize(MENU_POSITION_POPOVER_WIDTH, sizeHint().height());
  setMask(rounded_mask(size()));

  const QPoint corner = anchor->mapToGlobal(QPoint());
  // With align_end the right edges meet: an anchor 40 wide and a popover 240 wide give an x offset
  // of -200.
  const QPoint offset(align_end ? anchor->width() - width() : 0,
                      above ? -height() - MENU_POSITION_POPOVER_SIDE_OFFSET
                            : anchor->height() + MENU_POSITION_POPOVER_SIDE_OFFSET);
  const QPoint rest = fit_in_window(corner + offset, anchor);
  // It moves away from the anchor, on whichever side the window left room for it.
  const bool opens_above = rest.y() + height() <= corner.y() + 1;
  // The slide starts nearer to the anchor. With a slide of 8 and a rest at y 300, it starts at 308
  // when above and at 292 when below.
  const QPoint start =
      fit_in_window(rest + QPoint(0, MENU_POSITION_POPOVER_SLIDE_PX) * (opens_above ? 1 : -1), anchor);

  // Placed and made transparent before show(), so that no frame appears opaque or in an earlier
  // position.
  move(start);
  setWindowOpacity(0);
  show();
  raise();
  slide_->setStartValue(start);
  slide_->setEndValue(rest);
  opening_.start();
}

void MenuPositionPopover::hideEvent(QHideEvent* event) {
  // Stopping leaves the opacity at whatever the fade had reached, so it is set back to full.
  opening_.stop();
  setWindowOpacity(1);
  QFrame::hideEvent(event);
}

// Not std::clamp: in a window that is too small the bounds cross, and the upper one holds.
QPoint MenuPositionPopover::fit_in_window(QPoint position, const QWidget* anchor) const {
  const QWidget* window = anchor->window();
  const QRect area = QRect(window->mapToGlobal(QPoint()), window->size()) - (QMargins() + WINDOW_MARGIN);
  return {std::min(std::max(position.x(), area.left()), area.right() - width() + 1),
          std::min(std::max(position.y(), area.top()), area.bottom() - height() + 1)};
}

}  // namespace velmora::gui
