#include "gui/dialog_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "base/qt_text.h"

namespace velmora::test {

DialogAnswer::DialogAnswer(std::function<void(QDialog&)> answer) {
  timer_.callOnTimeout([this, answer = std::move(answer)] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    timer_.stop();
    answer(*dialog);
  });
  timer_.start(5);
}

DialogAnswer choose_file(const Path& file) {
  return DialogAnswer([file](QDialog& dialog) {
    if (file.empty()) return dialog.reject();
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(path_to_qstring(file));
    dialog.accept();
  });
}

DialogAnswer press(QMessageBox::StandardButton button) {
  return DialogAnswer(
      [button](QDialog& dialog) { dynamic_cast<QMessageBox&>(dialog).button(button)->click(); });
}

DialogAnswer acknowledge(QString& shown) {
  return DialogAnswer([&shown](QDialog& dialog) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) shown += label->text() + '\n';
    dialog.accept();
  });
}

}  // namespace velmora::test
