#pragma once

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVariantAnimation>

#include "gui/widgets/mapping_display.h"

namespace velmora::gui {

// "脱敏完成，共处理 3 处敏感信息", or that nothing was found.
QString text_vadedar_success_message(const MappingDisplayRows& rows);

// The notice of a finished text job. It slides in over the top edge of its parent, rests for three seconds
// and slides out again. Clicks pass through it.
class SnippetBanner : public QFrame {
  Q_OBJECT

public:
  explicit SnippetBanner(QWidget* parent);

  // Replaces what is showing. A blank message is ignored.
  void show_success(const QString& message);
  // For the owner to call when the parent's width has changed. A slide goes on, and the banner still expires.
  void reposition();
  // Without a slide, and without dismissed().
  void dismiss_immediate();

signals:
  void dismissed();

private:
  void slide_to(double shown);

  QLabel* label_;
  double shown_ = 0;  // from 0, above the parent's edge, to 1, at rest
  QVariantAnimation slide_;
  QTimer delay_timer_;
  QTimer dismiss_timer_;
};

}  // namespace velmora::gui
