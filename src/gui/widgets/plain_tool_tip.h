#pragma once

#include <QTextDocument>

namespace velmora::gui {

// A tool tip that shows `text` as it stands. Qt guesses a tool tip's format, so what it would take for markup
// is escaped.
inline QString plain_tool_tip(const QString& text) {
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}

}  // namespace velmora::gui
