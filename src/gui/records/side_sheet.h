#pragma once

#include <QTimer>
#include <QVariantAnimation>

#include "gui/widgets/clipped_path_caption.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/overlay.h"

namespace velmora::gui {

// A panel that slides in from the right edge of its host, and dims the rest. Escape, its × and a click beside
// it close it. Its texts are shown as they stand.
class SideSheet : public Overlay {
  Q_OBJECT

public:
  // Hidden, and a child of `host`.
  explicit SideSheet(QWidget* host);

  void set_header(const QString& title, const QString& subtitle, const GlyphLabel::Source& icon);
  // These take the widgets over, and delete the earlier ones.
  void set_content(QWidget* content);
  void set_footer_buttons(const QWidgetList& buttons);

  void open_over(QWidget* host);
  void close_drawer(bool animate = true);

signals:
  void closed();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // It is the second half of the click that opened the sheet.
  void mouseDoubleClickEvent(QMouseEvent*) override {}

private:
  QFrame* build_header();
  void slide_to(double openness);
  void place_panel();

  QFrame* panel_;
  ClippedPathCaption* title_;
  QLabel* subtitle_;
  QBoxLayout* icon_slot_;
  QBoxLayout* body_;
  QBoxLayout* buttons_;
  QVariantAnimation slide_;
  QTimer double_click_guard_;
  double openness_ = 0;  // from 0 to 1
};

}  // namespace velmora::gui
