// The theme modes, and which of them is active. GUI thread only. Nothing follows a change by itself: the
// window makes a mode active and then calls the re-theme operations of its widgets.
#pragma once

#include <QColor>
#include <QString>

#include "gui/theme/style_tokens.h"

namespace velmora::gui {

inline const QString DEFAULT_APPEARANCE_MODE_ID = "paper_light";

// The paper surfaces with one accent.
struct TintMode : PaperSurfaces, WebAccentTokens {
  bool is_light = true;
};

// A selectable id as it is, the id of a retired dark theme as its replacement, and all else as the default.
QString resolve_accent_mode_id(const QString& mode_id);

// The mode of any id, resolved as above. Modes live as long as the process.
const TintMode& get_mode(const QString& mode_id);

const TintMode& get_active_mode();
void set_active_mode(const QString& mode_id);

const SeverityColors& severity_colors(const TintMode& mode);

// For style sheets; `alpha` runs from 0 to 1.
QString color_rgba(const QColor& color, double alpha);

QString records_row_hover_hex();

}  // namespace velmora::gui
