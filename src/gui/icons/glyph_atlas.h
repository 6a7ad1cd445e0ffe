// Every icon of the interface. Nothing is cached and no theme is read: callers pass the colours, and ask
// again when those change.
#pragma once

#include <QColor>
#include <QIcon>

#include "gui/icons/icon_canvas.h"

namespace velmora::gui {

// An outline icon of the Lucide set. cmake/Lucide.cmake lists the keys ("arrow_right"); any other key is a
// std::logic_error. `stroke_width` counts in the drawing's own 24 units.
QIcon lucide_stroke_icon(const QString& icon_key, const QColor& color, int size = 16,
                         double stroke_width = 2);

// For a button with a text, whose icon size is then (size + gap_after) by size.
QIcon lucide_stroke_icon_with_gap(const QString& icon_key, const QColor& color, int size = 16,
                                  int gap_after = 6);

// The outline icon on a rounded square that is tinted in the same colour.
QIcon nav_themed_chip_icon(const QString& icon_key, const QColor& color, int chip_size = 28);

// The same in the colour of a slot of WEB_NAV_CHIP_COLORS; any other slot is a std::logic_error.
QIcon nav_chip_icon(const QString& icon_key, int chip, int chip_size = 28);

struct NavMenuIconSet {
  QIcon file_scan;
  QIcon type_text;
  QIcon history;
  QIcon clipboard_check;
  QIcon scroll_text;
};
NavMenuIconSet nav_menu_icon_set(int chip_size = 28);

// The application's own icon, on a square of `accent`.
QIcon application_icon(const QColor& accent, int size);

// The painted icons.
QIcon search_icon(int size = 18);
QIcon cloud_upload_icon(const QColor& accent = "#3370FF", int size = 28);
QIcon selected_file_chip_icon(const QColor& accent = "#3370FF", int size = 22);
QIcon lock_icon(const QColor& accent = "#8F959E", int size = 14);

struct SidebarIconSet {
  QIcon word;
  QIcon text;
  QIcon gear;
  QIcon eye;
  QIcon chevron_left;  // the chevrons are grey whatever the accent
  QIcon chevron_right;
  QIcon doc_open;
  QIcon history;
  QIcon review_contract;
  QIcon play_text;
  QIcon home;
  QIcon panel_sidebar;
  QIcon panel_top;
};
SidebarIconSet sidebar_icon_set(const QColor& accent);

}  // namespace velmora::gui
