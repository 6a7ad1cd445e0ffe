/*
 * Writes a masked output or its mapping report to a place the user picks. Both public exports go
 * through export_file, which asks for the destination, calls the writer it was given and then
 * shows either a delivery notice or a failure message. A cancelled dialog ends the export without
 * either. Writers report failure by throwing Error, which export_file catches.
 */
#include "gui/records/record_export.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>

#include "base/error.h"
#include "base/qt_text.h"
#include "gui/widgets/delivery_notice.h"
#include "gui/widgets/mapping_report.h"
#include "gui/widgets/record_dialogs.h"
#include "gui/widgets/system_file_picker.h"

namespace velmora::gui {
namespace {

QString extension_of(const Path& file) {
  // The dot is part of the result, so .PDF becomes .pdf, the form that ExportFilter uses.
  return path_to_qstring(file.extension()).toLower();
}

// Empty when the user cancels. The dialog asked about replacing the name that was typed, not the corrected
// one.
Path choose_destination(const QPointer<QWidget>& parent, const QString& title, Path name,
                        const ExportFilter& type) {
  // The parent can be destroyed while a dialog is open; the pointer is then null and the export
  // counts as cancelled.
  while (parent) {
    Path chosen = prompt_save_file_path(parent, title, name, type.filter);
    if (chosen.empty() || extension_of(chosen) == type.extension) return chosen;
    name = chosen.replace_extension(path_from_qstring(type.extension));
    // With type .pdf, report.txt becomes report.pdf. If that exists and the user declines to
    // replace it, the dialog opens again with the corrected name.
    if (!is_file(name) || confirm_replace_file(parent, path_to_qstring(name.filename()))) return name;
  }
  return {};
}

void export_file(QWidget* parent, const QString& title, const Path& name, const ExportFilter& type,
                 const std::function<void(const Path&)>& write) {
  const Path destination = choose_destination(parent, title, name, type);
  if (destination.empty()) return;
  try {
    write(destination);
    show_delivery_notice(parent, destination, AFTER_SAVE_DIALOG_MS);
  } catch (const Error& error) {
    schedule_records_ack(parent, "导出失败", error.what());
  }
}

void copy_output(const Path& source, const Path& destination) {
  std::error_code ignored;
  // Compares the files and not the spelling of their paths, so a link to the source is caught too.
  // A destination that does not exist yet gives false.
  if (std::filesystem::equivalent(source, destination, ignored)) {
    throw Error("所选位置就是该文件本身，请另选位置或文件名。");
  }
  const QFileInfo original(source);
  // Taken before the file is read, since reading can move its access time.
  const QDateTime read = original.lastRead();
  write_file_atomically(destination, read_file(source), Access::OwnerOnly);

  // Not every file system keeps these, and the copy is whole without them.
  QFile copy(destination);
  if (copy.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
    copy.setFileTime(read, QFileDevice::FileAccessTime);
    copy.setFileTime(original.lastModified(), QFileDevice::FileModificationTime);
  }
  // Comes last, since the permissions of a read-only original would keep the copy from being
  // opened to set its times.
  copy.setPermissions(original.permissions());
}

}  // namespace

ExportFilter vadedar_export_file_filter(const Path& output_path) {
  const QString extension = extension_of(output_path);
  if (extension == ".pdf") return {"PDF 文件 (*.pdf)", extension};
  if (extension == ".txt") return {"文本文件 (*.txt)", extension};
  return {"Word 文档 (*.docx)", ".docx"};
}

void export_output_copy(QWidget* parent, const QString& title, const Path& output) {
  export_file(parent, title, output.filename(), vadedar_export_file_filter(output),
              [&](const Path& destination) { copy_output(output, destination); });
}

void export_mapping_report(QWidget* parent, const QString& source_name, const MappingDisplayRows& rows) {
  // Only the last extension goes: a.b.docx gives a.b_映射报告.doc, and an empty name just 映射报告.doc.
  const QString stem = QFileInfo(source_name).completeBaseName();
  const Path name = path_from_qstring((stem.isEmpty() ? "" : stem + "_") + "映射报告.doc");
  export_file(parent, "导出映射报告", name, {"Word 文档 (*.doc)", ".doc"}, [&](const Path& destination) {
    write_file_atomically(destination, mapping_report_html(source_name, rows).toStdString(),
                          Access::OwnerOnly);
  });
}

}  // namespace velmora::gui
