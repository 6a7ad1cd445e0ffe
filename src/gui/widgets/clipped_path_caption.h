#pragma once

#include <QLabel>

namespace velmora::gui {

// At most `max_chars` code points of `text`, with "…" in the place of its middle.
QString elide_by_chars(const QString& text, int max_chars);

// One line for a file name or path, shortened in the middle to 35 characters and to its width. The tool tip
// has the whole.
class ClippedPathCaption : public QLabel {
public:
  explicit ClippedPathCaption(QWidget* parent = nullptr);

  void set_full_text(const QString& text);
  void clear_full_text() { set_full_text({}); }

  // It shortens itself, and so never forces its layout wider.
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void refresh_elide();

  QString full_text_;
};

}  // namespace velmora::gui
