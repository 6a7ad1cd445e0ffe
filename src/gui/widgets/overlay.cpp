/*
 * Makes a plain child widget act as a modal layer over its host. open() fits it to the host,
 * watches the host for resizing and takes the focus; finish() undoes this in turn and emits the
 * result. exec() wraps the two in a nested event loop. While the layer is open, shortcuts are held
 * back and Tab moves only among its own children.
 */
#include "gui/widgets/overlay.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMainWindow>

namespace velmora::gui {

QWidget* overlay_host(QWidget* parent) {
  const auto* window = parent ? qobject_cast<QMainWindow*>(parent->window()) : nullptr;
  return window && window->centralWidget() ? window->centralWidget() : parent;
}

Overlay::Overlay(QWidget* parent) : QWidget(overlay_host(parent)) {
  setAttribute(Qt::WA_DontCreateNativeAncestors);
  setAttribute(Qt::WA_StyledBackground);
  setFocusPolicy(Qt::StrongFocus);
  hide();
}

void Overlay::open() {
  if (QWidget* host = parentWidget()) {
    setGeometry(host->rect());
    host->installEventFilter(this);
  }
  // Only on a real opening: a second open() would otherwise record the layer's own focus as the
  // earlier one.
  if (isHidden()) earlier_focus_ = window()->focusWidget();
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
}

int Overlay::exec() {
  QEventLoop loop;
  connect(this, &Overlay::finished, &loop, &QEventLoop::exit);
  // If the layer is destroyed while the loop runs, quit() ends it with 0, which counts as
  // rejected. No member may be used after the loop for that reason.
  connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
  open();
  return loop.exec() == 1 ? 1 : 0;
}

void Overlay::finish(int result) {
  // This keeps a second accept or reject from emitting again. The signal goes last, when the layer
  // is hidden and the focus is back.
  if (isHidden()) return;
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  hide();
  if (earlier_focus_) earlier_focus_->setFocus();
  emit finished(result);
}

bool Overlay::event(QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return QWidget::event(event);
  // The shortcuts of what lies beneath are off.
  event->accept();
  return true;
}

bool Overlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void Overlay::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
  } else {
    QWidget::keyPressEvent(event);
  }
}

bool Overlay::focusNextPrevChild(bool next) {
  if (isHidden()) return QWidget::focusNextPrevChild(next);
  QWidget* const start = focusWidget() ? focusWidget() : this;
  const auto step = [next](QWidget* from) {
    return next ? from->nextInFocusChain() : from->previousInFocusChain();
  };
  // The focus chain is a ring through the whole window, so the walk ends back at the start if
  // nothing fits. True is returned even then, so Tab never leaves the layer.
  for (QWidget* other = step(start); other != start; other = step(other)) {
    if (other != this && isAncestorOf(other) && other->isVisible() && other->isEnabled() &&
        (other->focusPolicy() & Qt::TabFocus)) {
      other->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      break;
    }
  }
  return true;
}

}  // namespace velmora::gui
