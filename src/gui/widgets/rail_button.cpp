/*
 * Draws the navigation buttons: a checkable entry with a dot, a footer button whose icon follows
 * the pointer, and a style that drops the focus frame. The dot's colour is handed in from outside,
 * while the footer icon reads the active mode each time it is made. A change of mode therefore
 * reaches that icon only at the next hover change or refresh_theme().
 */
#include "gui/widgets/rail_button.h"

#include <QPainter>

#include "gui/icons/glyph_atlas.h"
#include "gui/theme/tint_catalog.h"

namespace velmora::gui {
namespace {

constexpr int DOT_DIAMETER = 6;
constexpr int DOT_MARGIN = 8;

}  // namespace

void NoFocusRectStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
  if (element != PE_FrameFocusRect) QProxyStyle::drawPrimitive(element, option, painter, widget);
}

RailButton::RailButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), active_dot_color_(get_mode(DEFAULT_APPEARANCE_MODE_ID).primary) {
  setObjectName("railBtn");
  setFocusPolicy(Qt::NoFocus);
}

void RailButton::set_active_dot_color(const QColor& color) {
  // An unchanged colour returns here too, which spares a repaint.
  if (!color.isValid() || color == active_dot_color_) return;
  active_dot_color_ = color;
  update();
}

void RailButton::paintEvent(QPaintEvent* event) {
  // The base paints first, so that the dot lies on top of the button's background.
  QPushButton::paintEvent(event);
  if (!isChecked()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(active_dot_color_);
  // In a button of 200 by 40 the dot's box starts at x = 200 - 8 - 6 = 186 and y = (40 - 6) / 2 =
  // 17.
  painter.drawEllipse(width() - DOT_MARGIN - DOT_DIAMETER, (height() - DOT_DIAMETER) / 2, DOT_DIAMETER,
                      DOT_DIAMETER);
}

SidebarFooterButton::SidebarFooterButton(const QString& text, QString icon_key, QWidget* parent)
    : QPushButton(text, parent), icon_key_(std::move(icon_key)) {
  setObjectName("sidebarFooterBtn");
  setFocusPolicy(Qt::NoFocus);
  setIconSize({16, 16});
  refresh_icon(false);
}

void SidebarFooterButton::enterEvent(QEnterEvent* event) {
  refresh_icon(true);
  QPushButton::enterEvent(event);
}

void SidebarFooterButton::leaveEvent(QEvent* event) {
  refresh_icon(false);
  QPushButton::leaveEvent(event);
}

void SidebarFooterButton::refresh_icon(bool hover) {
  const TintMode& mode = get_active_mode();
  setIcon(lucide_stroke_icon(icon_key_, hover ? mode.text : mode.text_muted));
}

}  // namespace velmora::gui
