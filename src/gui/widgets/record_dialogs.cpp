/*
 * Runs the modal questions and notices. Each dialog passes through run_once(), which blocks in a
 * nested event loop until it is closed, so callers must expect other events to be handled
 * meanwhile. The questions share confirm(), and the scheduled notice ends in the same
 * show_records_ack() as the direct one.
 */
#include "gui/widgets/record_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "gui/widgets/controls.h"

namespace velmora::gui {
namespace {

constexpr int ACK_TEXT_WIDTH = 372;

// The dialog is on the heap, since its parent may be destroyed while it is open.
int run_once(QDialog* dialog) {
  // The dialog deletes itself after exec(), so its pointer must not be used once this returns.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  return dialog->exec();
}

bool confirm(QWidget* parent, const QString& title, const QString& message) {
  auto* box = new QMessageBox(QMessageBox::Question, title, {}, QMessageBox::Yes | QMessageBox::No, parent);
  // With plain text, a file name that contains "<b>" appears literally.
  box->setTextFormat(Qt::PlainText);
  box->setText(message);
  box->setDefaultButton(QMessageBox::No);
  return run_once(box) == QMessageBox::Yes;
}

}  // namespace

SimpleAckDialog::SimpleAckDialog(QWidget* parent, const QString& title, const QString& text)
    : QDialog(parent) {
  setObjectName("simpleAckDialog");
  setWindowTitle(title);
  setModal(true);

  QLabel* body = make_label(text, "simpleAckText");
  body->setWordWrap(true);
  body->setFixedWidth(ACK_TEXT_WIDTH);
  body->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* button = new ActionButton("知道了", {}, ButtonVariant::Primary);
  connect(button, &QPushButton::clicked, this, &QDialog::accept);

  QBoxLayout* layout = make_column(this, 12, {24, 20, 24, 20});
  // The dialog takes its layout's size and cannot be resized. The text makes it at least 372 + 24
  // + 24 = 420 wide.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(make_label(title, "simpleAckTitle"));
  layout->addWidget(body);
  layout->addSpacing(8);
  layout->addWidget(button, 0, Qt::AlignRight);
  button->setDefault(true);
  button->setFocus();
}

void show_records_ack(QWidget* parent, const QString& title, const QString& text) {
  run_once(new SimpleAckDialog(parent != nullptr ? parent->window() : nullptr, title, text));
}

void schedule_records_ack(QWidget* parent, const QString& title, const QString& text) {
  // The timer's context object drops the call if it is destroyed first, so the captured parent is
  // still alive when the lambda runs.
  QTimer::singleShot(AFTER_SAVE_DIALOG_MS, parent != nullptr ? parent : static_cast<QObject*>(qApp),
                     [=] { show_records_ack(parent, title, text); });
}

bool confirm_delete_record(QWidget* parent, const QString& title, const QString& source_name,
                           const QString& time_label, const QString& extra) {
  // One arg() call fills all three places at once, so a "%2" inside a name is not replaced in
  // turn.
  QString message = QString("确定删除该条%1？\n\n来源：%2\n时间：%3").arg(title, source_name, time_label);
  if (!extra.isEmpty()) message += "\n\n" + extra;
  return confirm(parent, "确认删除", message);
}

bool confirm_replace_file(QWidget* parent, const QString& file_name) {
  return confirm(parent, "确认替换", QString("“%1”已存在。\n要替换它吗？").arg(file_name));
}

}  // namespace velmora::gui
