// The user's preferences file. A load reads it anew, and takes a missing or broken file for an empty one. A
// save rewrites it whole, keeps the keys that it does not know, and throws Error when it cannot write.
#pragma once

#include <QString>

#include "base/files.h"
#include "gui/theme/tint_catalog.h"

namespace velmora::gui {

enum class NavigationLayout { Sidebar, MenuFocus };  // MenuFocus: the menu runs across the top

// This user's gui_preferences.json.
Path gui_preferences_path();

NavigationLayout load_navigation_layout(const Path& path);
void save_navigation_layout(const Path& path, NavigationLayout layout);

// Always a selectable id. A retired, padded or mistyped one is corrected in the file, as by a save.
QString load_appearance_mode(const Path& path);
void save_appearance_mode(const Path& path, const QString& mode_id);

bool load_deep_think(const Path& path);
void save_deep_think(const Path& path, bool enabled);

// Whether the window shows its 深度思考 box. Only a hand edit turns this off.
bool load_show_deep_think(const Path& path);

}  // namespace velmora::gui
