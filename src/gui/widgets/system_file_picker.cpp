/*
 * Asks for a save path: on Windows through the native dialog, and elsewhere, or when that one
 * cannot be shown, through Qt's. Both dialogs are fed from one SaveFilter, worked out from the Qt
 * filter text and the default path, so that they offer the same two entries and the same default
 * suffix.
 */
#include "gui/widgets/system_file_picker.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>

#include "base/qt_text.h"

#ifdef _WIN32
#include "gui/widgets/windows/desktop_shell.h"
#endif

namespace velmora::gui {
namespace {

const QString ALL_FILES = "所有文件 (*.*)";

Path prompt_with_qt(QWidget* parent, const QString& title, const Path& default_path,
                    const SaveFilter& filter) {
  // On the heap, since the parent may be destroyed while the dialog is open.
  const QPointer dialog = new QFileDialog(parent, title, path_to_qstring(default_path.parent_path()));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setNameFilters({filter.description, ALL_FILES});
  dialog->setDefaultSuffix(filter.extension);
  dialog->selectFile(path_to_qstring(default_path.filename()));
  const bool chosen = dialog->exec() == QDialog::Accepted;
  // Null when the parent was destroyed during exec() and took the dialog with it; this counts as a
  // cancel.
  if (!dialog) return {};
  dialog->deleteLater();
  return chosen ? path_from_qstring(dialog->selectedFiles().value(0)) : Path();
}

}  // namespace

Path prompt_save_file_path(QWidget* parent, const QString& title, const Path& default_path,
                           const QString& file_filter) {
  const SaveFilter filter = save_filter_for(file_filter, default_path);
#ifdef _WIN32
  const WId owner = parent != nullptr ? parent->window()->winId() : 0;
  QApplication::processEvents();
  const std::optional<std::wstring> chosen =
      win32_get_save_file_name({owner, title.toStdWString(), default_path, filter.win32_list().toStdWString(),
                                filter.extension.toStdWString()});
  // A cancel arrives as an empty string and returns an empty path here. Only a missing value falls
  // through, so cancelling does not open a second dialog.
  if (chosen) return path_from_qstring(QString::fromStdWString(*chosen).trimmed());
#endif
  return prompt_with_qt(parent, title, default_path, filter);
}

QString SaveFilter::win32_list() const {
  // Joining puts a NUL between items, so the two empty ones at the end leave two NULs after "*.*",
  // which is how Win32 finds the end of the list.
  return QStringList{description, "*." + extension, ALL_FILES, "*.*", "", ""}.join(QChar::Null);
}

SaveFilter save_filter_for(const QString& qt_filter, const Path& default_path) {
  // "Contract.DOCX" gives "docx": mid(1) drops the dot.
  QString extension = path_to_qstring(default_path.extension()).mid(1).toLower();
  if (extension.isEmpty()) extension = qt_filter.contains("*.pdf", Qt::CaseInsensitive) ? "pdf" : "docx";
  QString description = qt_filter.section(";;", 0, 0).trimmed();
  if (description.isEmpty()) description = "文件";
  // Qt reads the patterns from the brackets, so "Word" with "docx" becomes "Word (*.docx)".
  if (!description.contains("*.")) description += " (*." + extension + ")";
  return {description, extension};
}

}  // namespace velmora::gui
