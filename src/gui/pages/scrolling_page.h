#pragma once

#include <QBoxLayout>
#include <QScrollArea>

namespace velmora::gui {

// A column of cards that fills the window, and scrolls when it is longer.
class ScrollingPage : public QScrollArea {
  Q_OBJECT

protected:
  ScrollingPage();

  QBoxLayout* column() const { return column_; }

  // Scrolls to `card`, once the layout has made room for it.
  void reveal(QWidget* card);

private:
  QBoxLayout* column_;
};

}  // namespace velmora::gui
