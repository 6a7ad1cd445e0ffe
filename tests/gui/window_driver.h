// Drives the real window, with the real worker, as a user would.
#pragma once

#include <QAbstractButton>
#include <QMessageBox>
#include <deque>
#include <memory>

#include "gui/main_frame.h"
#include "gui/waiting.h"

namespace velmora::test {

// The built program as its own worker.
gui::WorkerCommand real_worker();

// Whatever cannot be found or done throws std::runtime_error, which fails the test.
class WindowDriver : public QObject {
public:
  // Opens the window at 1280 by 720, without a language model, and waits until it can be used or the set-up
  // page has failed.
  explicit WindowDriver(gui::WorkerCommand worker = real_worker());

  gui::MainFrame& frame() const { return *frame_; }
  // Closes the window and opens a new one over the same per-user folders.
  void restart();

  // The first visible widget of that type and, if one is given, that object name; null when there is none.
  template <class Widget = QWidget>
  Widget* find(const QString& object_name = {}) const {
    for (Widget* widget : frame_->findChildren<Widget*>(object_name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  // Whether a visible label holds `text`.
  bool shows(const QString& text) const;
  // Runs the event loop until one does.
  void wait_for(const QString& text) const;

  // The visible button with that text, or the visible widget with that accessible name.
  QWidget* control(const QString& name) const;
  void click(const QString& name) const;
  // Sends a key to the widget that has the focus.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const;
  // Drags files onto `target`. False when the drop was not taken.
  static bool drop(QWidget* target, const std::vector<Path>& files);

  // Preset the answers to the next dialogs, in order. An empty path cancels. A file dialog or message box
  // without an answer fails the test; any other modal dialog is just acknowledged.
  void answer_file_dialog(const Path& file) { file_answers_.push_back(file); }
  void answer_message_box(QMessageBox::StandardButton button) { box_answers_.push_back(button); }
  // The texts of the message boxes and acknowledged dialogs so far.
  const QStringList& dialog_texts() const { return dialog_texts_; }

  // Sends a signal such as SIGSTOP to the running worker.
  void signal_worker(int signal) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void answer(QDialog* dialog);

  gui::WorkerCommand worker_;
  std::deque<Path> file_answers_;
  std::deque<QMessageBox::StandardButton> box_answers_;
  QStringList dialog_texts_;
  std::unique_ptr<gui::MainFrame> frame_;
};

}  // namespace velmora::test
