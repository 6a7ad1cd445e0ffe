// The buttons of the navigation. Neither takes the keyboard focus: the window gives them shortcuts.
#pragma once

#include <QProxyStyle>
#include <QPushButton>

namespace velmora::gui {

// Leaves out the dotted focus frame. The style sheet marks the focus with a border instead.
class NoFocusRectStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// An entry of the menu, with a dot near its right edge while it is checked.
class RailButton : public QPushButton {
  Q_OBJECT

public:
  explicit RailButton(const QString& text, QWidget* parent = nullptr);

  // An invalid colour is ignored.
  void set_active_dot_color(const QColor& color);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor active_dot_color_;
};

// Its outline icon darkens under the pointer.
class SidebarFooterButton : public QPushButton {
  Q_OBJECT

public:
  SidebarFooterButton(const QString& text, QString icon_key, QWidget* parent = nullptr);

  void refresh_theme() { refresh_icon(underMouse()); }

protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void refresh_icon(bool hover);

  QString icon_key_;
};

}  // namespace velmora::gui
