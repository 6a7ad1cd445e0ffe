#pragma once

#include <QPointer>
#include <QWidget>

namespace velmora::gui {

// What an overlay for `parent` covers: the central widget of its main window, or else `parent` itself.
QWidget* overlay_host(QWidget* parent);

// A layer over the window's content that is opened like a dialog, but is no window of its own. It follows the
// size of what it covers, keeps the keyboard to itself, and is rejected by Escape.
class Overlay : public QWidget {
  Q_OBJECT

public:
  // Hidden, and a child of overlay_host(parent).
  explicit Overlay(QWidget* parent);

  // Shows the layer and returns at once.
  void open();
  // Shows the layer and runs a nested event loop until it is closed. 1 when accepted, else 0.
  int exec();

  void accept() { finish(1); }
  void reject() { finish(0); }

signals:
  void finished(int result);  // once for each closing

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

private:
  void finish(int result);

  QPointer<QWidget> earlier_focus_;
};

}  // namespace velmora::gui
