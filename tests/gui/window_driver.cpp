/*
 * Operates the main window by what a user can see: labels, button texts and accessible names.
 * Waiting runs the Qt event loop, so the window and its worker make progress meanwhile. Modal
 * dialogs would block a test, so an event filter on the whole application notices each one and
 * answers it from the queues that the test filled beforehand. The worker process is found through
 * /proc, which ties this to Linux.
 */
#include "gui/window_driver.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <csignal>

#include "base/qt_text.h"
#include "gui/startup/application.h"
#include "support/sandbox.h"

namespace velmora::test {
namespace {

void require(bool condition, const QString& complaint) {
  if (!condition) throw std::runtime_error(complaint.toStdString());
}

QString visible_text(const QWidget* window) {
  QStringList texts;
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->isVisible()) texts << label->text();
  }
  return texts.join('\n');
}

QByteArray process_file(const QString& process, const QString& name) {
  QFile file("/proc/" + process + "/" + name);
  // A process may end between the listing and the read. The empty result then matches nothing, and
  // the search goes on.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <class Answer>
Answer take_answer(std::deque<Answer>& answers, const Answer& fallback) {
  if (answers.empty()) {
    // Records the failure without throwing and still returns an answer, so that the dialog closes
    // and the test does not hang in it.
    ADD_FAILURE() << "a dialog opened for which no answer was preset";
    return fallback;
  }
  Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace

gui::WorkerCommand real_worker() {
  return {.program = program_path("velmora"), .arguments = {"--worker"}};
}

WindowDriver::WindowDriver(gui::WorkerCommand worker) : worker_(std::move(worker)) {
  qputenv("VX_DISABLE_LLM", "1");
  gui::prepare_application();
  // Installed before the first window opens, so that dialogs shown during the start are answered
  // too.
  qApp->installEventFilter(this);
  restart();
}

void WindowDriver::restart() {
  // Assigning the new window alone would build it while the old one still exists. The reset makes
  // sure that the old one is gone first.
  frame_.reset();
  frame_ = std::make_unique<gui::MainFrame>(worker_);
  // Watches from before the window is shown, so that a ready signal sent while it is being shown
  // also counts.
  const QSignalSpy ready(frame_.get(), &gui::MainFrame::ready);
  frame_->resize(1280, 720);
  frame_->show();
  frame_->activateWindow();
  // A visible retry button also ends the wait, since a failed set-up is a state that tests want to
  // examine. The window must be active as well, or keys would not reach its focused widget.
  require(eventually([&] { return (!ready.isEmpty() || find("retryButton")) && frame_->isActiveWindow(); }),
          "the window did not start");
}

bool WindowDriver::shows(const QString& text) const {
  return visible_text(frame_.get()).contains(text);
}

void WindowDriver::wait_for(const QString& text) const {
  const bool shown = eventually([&] { return shows(text); });
  require(shown, "never shown: " + text + "\nThe window shows:\n" + visible_text(frame_.get()));
}

QWidget* WindowDriver::control(const QString& name) const {
  // From the back, since an overlay is younger than what it covers.
  const QWidgetList widgets = frame_->findChildren<QWidget*>();
  const auto found = std::find_if(widgets.rbegin(), widgets.rend(), [&](const QWidget* widget) {
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return widget->isVisible() && (widget->accessibleName() == name || (button && button->text() == name));
  });
  require(found != widgets.rend(), "no such control: " + name);
  return *found;
}

void WindowDriver::click(const QString& name) const {
  // The click goes to the middle of the widget, so pending layout changes are applied first to
  // bring it to its final place and size.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QWidget* widget = control(name);
  // A disabled widget would ignore the click without a sign, and the test would fail only later,
  // at some wait.
  require(widget->isEnabled(), "disabled: " + name);
  QTest::mouseClick(widget, Qt::LeftButton);
}

void WindowDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
  // The key goes to the native window and not to one widget, so that Qt handles shortcuts and
  // focus as it does for a real key.
  QTest::keyClick(frame_->windowHandle(), key, modifiers);
}

bool WindowDriver::drop(QWidget* target, const std::vector<Path>& files) {
  QList<QUrl> urls;
  for (const Path& file : files) urls << QUrl::fromLocalFile(path_to_qstring(file));
  QMimeData data;
  data.setUrls(urls);
  const QPoint point = target->rect().center();
  QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(target, &enter);
  // Qt offers a drop only to a widget that accepted the drag, so a refusal ends the attempt here.
  if (!enter.isAccepted()) return false;
  QDropEvent release(point, Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(target, &release);
  return release.isAccepted();
}

void WindowDriver::signal_worker(int signal) const {
  // The line breaks and the tab make the whole line match: for process 12 the text is "PPid:", a
  // tab and "12", which a parent 123 does not fit.
  const QByteArray our_child = "\nPPid:\t" + QByteArray::number(QCoreApplication::applicationPid()) + "\n";
  for (const QString& process : QDir("/proc").entryList({"[1-9]*"})) {
    // Being a child is not enough, as the application may have others. The variable in its
    // environment marks the worker.
    if (process_file(process, "status").contains(our_child) &&
        process_file(process, "environ").contains("QUILLET_WORKER=1")) {
      return require(::kill(process.toInt(), signal) == 0, "the worker took no signal");
    }
  }
  require(false, "no worker is running");
}

bool WindowDriver::eventFilter(QObject* watched, QEvent* event) {
  auto* dialog = event->type() == QEvent::Show ? qobject_cast<QDialog*>(watched) : nullptr;
  // The answer waits until the dialog's own event loop runs, since closing it while it is still
  // being shown would come too early. With the dialog as context, the timer is dropped if the
  // dialog is destroyed first.
  if (dialog && dialog->isModal()) QTimer::singleShot(0, dialog, [this, dialog] { answer(dialog); });
  return false;
}

void WindowDriver::answer(QDialog* dialog) {
  if (qobject_cast<QFileDialog*>(dialog)) {
    // The fallback is the empty path, so a file dialog without a preset answer is cancelled.
    const Path file = take_answer(file_answers_, Path());
    if (file.empty()) return dialog->reject();
    // A suggested name that exists is selected in the list, and would win.
    dialog->findChild<QAbstractItemView*>("listView")->clearSelection();
    // These object names belong to Qt's own file dialog. A native one has no such children, and
    // both lookups would give null.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path_to_qstring(file));
    return dialog->accept();
  }
  // Taken before the dialog is answered, because only visible labels are read. File dialogs have
  // returned by now and leave no text.
  dialog_texts_ << visible_text(dialog);
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
    // The box has no button for NoButton, nor for a preset button that it does not offer. The
    // pointer is null in both cases and the box is rejected.
    QAbstractButton* button = box->button(take_answer(box_answers_, QMessageBox::NoButton));
    return button ? button->click() : box->reject();
  }
  dialog->accept();
}

}  // namespace velmora::test
