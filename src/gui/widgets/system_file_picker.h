#pragma once

#include <QString>

#include "base/files.h"

class QWidget;

namespace velmora::gui {

// Asks where to save a file, and before replacing one. Empty when the user cancels. `file_filter` is in Qt's
// notation, such as "Word 文档 (*.docx)"; only its first entry is offered, beside all files.
Path prompt_save_file_path(QWidget* parent, const QString& title, const Path& default_path,
                           const QString& file_filter);

struct SaveFilter {
  QString description;  // always names a pattern
  QString extension;    // given to a name that has none; in lower case, without the dot

  // The two pairs of description and pattern, each text closed by a NUL, and one more NUL.
  QString win32_list() const;
};
SaveFilter save_filter_for(const QString& qt_filter, const Path& default_path);

}  // namespace velmora::gui
