// The one source of the interface's font. GUI thread only; every call asks the font database anew.
#pragma once

#include <QFont>
#include <QStringList>

class QWidget;

namespace velmora::gui {

// The installed ones of WEB_FONT_FAMILY_LIST, in its order; never empty.
QStringList resolved_app_font_families();
inline QString resolved_app_font_family_name() {
  return resolved_app_font_families().first();
}

// The same as the value of a style sheet's font-family.
QString app_font_family_qss();

// `pixel_size` becomes a point size at 96 dots per inch; 0 gives 10 points.
QFont make_app_font(int pixel_size = 0, QFont::Weight weight = QFont::Normal);

void apply_web_button_font(QWidget* widget, bool medium = false);
void apply_web_info_title_font(QWidget* widget);
void apply_web_info_body_font(QWidget* widget);

}  // namespace velmora::gui
