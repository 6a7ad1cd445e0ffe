/*
 * Picks the installed font families and builds the interface's fonts from them, as QFont objects
 * or as style sheet text. Both forms start from resolved_app_font_families, so they agree on the
 * order of families.
 */
#include "gui/theme/typeface.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

#include "gui/theme/style_tokens.h"

namespace velmora::gui {

QStringList resolved_app_font_families() {
  // The font database needs a QGuiApplication, so before one exists the list is returned
  // unchecked.
  if (!qGuiApp) return WEB_FONT_FAMILY_LIST;
  QStringList families;
  for (const QString& family : WEB_FONT_FAMILY_LIST) {
    if (QFontDatabase::hasFamily(family)) {
      families << family;
    } else if (family == "Noto Sans SC" && QFontDatabase::hasFamily("Noto Sans CJK SC")) {
      families << "Noto Sans CJK SC";  // Debian's name for it
    }
  }
  return families.isEmpty() ? WEB_FONT_FAMILY_LIST.first(1) : families;
}

QString app_font_family_qss() {
  QStringList names;
  for (const QString& family : resolved_app_font_families()) {
    // Names with spaces are quoted, as in "Microsoft YaHei", sans-serif.
    names << (family.contains(' ') ? '"' + family + '"' : family);
  }
  return names.join(", ") + ", sans-serif";
}

QFont make_app_font(int pixel_size, QFont::Weight weight) {
  QFont font(resolved_app_font_families());
  // 14 pixels give 14 * 72 / 96 = 10.5 points. The floor of 1 lifts a size of 1 pixel from 0.75;
  // negative sizes are treated like 0.
  font.setPointSizeF(pixel_size > 0 ? std::max(1.0, pixel_size * 72.0 / 96) : 10);
  font.setWeight(weight);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::PreferAntialias | QFont::PreferQuality));
  return font;
}

void apply_web_button_font(QWidget* widget, bool medium) {
  widget->setFont(make_app_font(14, medium ? QFont::Medium : QFont::Normal));
}

void apply_web_info_title_font(QWidget* widget) {
  widget->setFont(make_app_font(14, QFont::DemiBold));
}

void apply_web_info_body_font(QWidget* widget) {
  widget->setFont(make_app_font(13));
}

}  // namespace velmora::gui
