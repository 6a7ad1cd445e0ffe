// Saves a record's files where the user chooses. Each export reports its own outcome, once the save dialog is
// gone, and throws nothing.
#pragma once

#include "gui/widgets/mapping_display.h"

class QWidget;

namespace velmora::gui {

struct ExportFilter {
  QString filter;     // "PDF 文件 (*.pdf)"
  QString extension;  // ".pdf"; the chosen name is given it
};

// By the extension of the output: PDF, text, or else Word.
ExportFilter vadedar_export_file_filter(const Path& output_path);

// The copy keeps the permissions and times of `output`, and never replaces `output` itself.
void export_output_copy(QWidget* parent, const QString& title, const Path& output);

// The report holds the originals, so only its owner may read it.
void export_mapping_report(QWidget* parent, const QString& source_name, const MappingDisplayRows& rows);

}  // namespace velmora::gui
