// Answers for the modal dialogs of the code under test, given beforehand:
//
//   const auto answer = choose_file(folder / "合同.docx");
//   export_button->click();
#pragma once

#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "base/files.h"

namespace velmora::test {

// While it lives, hands the next modal dialog that opens to `answer`, which must close it.
class DialogAnswer {
public:
  explicit DialogAnswer(std::function<void(QDialog&)> answer);

  bool given() const { return !timer_.isActive(); }

private:
  QTimer timer_;
};

// For a dialog that opens or saves a file. An empty path cancels it.
DialogAnswer choose_file(const Path& file);

// For a message box.
DialogAnswer press(QMessageBox::StandardButton button);

// Dismisses any dialog, and leaves the texts of its labels in `shown`, a line for each.
DialogAnswer acknowledge(QString& shown);

}  // namespace velmora::test
