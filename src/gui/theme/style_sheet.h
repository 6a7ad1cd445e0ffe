// The application's style sheet is the files of theme/sheets/, one for each topic, in the order of their
// names. Their rules are keyed on object names and dynamic properties, and name colours by token:
//
//   color: @text_muted;          a colour of the TintMode, or of its severity colours (@high_fg)
//   background: @primary/0.12;   the same at that opacity
//   border-radius: @card_radius; one of a few shared sizes
#pragma once

#include <QString>
#include <QVariant>

#include "gui/theme/tint_catalog.h"

class QWidget;

namespace velmora::gui {

// Throws std::logic_error for a token that does not exist.
QString fill_tokens(const QString& sheet, const TintMode& mode);

QString global_style_sheet(const TintMode& mode);

// Makes the mode active, and gives the application its palette and style sheet. Icons are not redrawn: call
// the widgets' refresh_theme() afterwards.
void apply_appearance(const QString& mode_id);

// Sets a dynamic property that rules select on, and restyles the widget and its children.
void set_style_property(QWidget* widget, const char* name, const QVariant& value);

}  // namespace velmora::gui
