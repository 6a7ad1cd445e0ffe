/*
 * Keeps interface choices as keys of one JSON object on disk. Each load goes through
 * load_gui_prefs and turns a missing or unexpected value into a default, while each save goes
 * through save_gui_pref, which reads the object, changes one key and writes it all back. Nothing
 * is cached between calls.
 */
#include "gui/theme/arrangement_memory.h"

#include "base/json.h"
#include "core/dir_layout.h"

namespace velmora::gui {
namespace {

Json load_gui_prefs(const Path& path) {
  return read_json_object(path).value_or(Json::object());
}

void save_gui_pref(const Path& path, const char* key, Json value) {
  Json preferences = load_gui_prefs(path);
  preferences[key] = std::move(value);
  // A folder that cannot be made fails the write, whose message names the file.
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  write_file_atomically(path, dump_json(preferences, 2));
}

// The fallback applies only when the key is absent; a stored value of another type is judged by
// truth_value.
bool load_switch(const Path& path, const char* key, bool fallback) {
  return truth_value(load_gui_prefs(path).value(key, Json(fallback)));
}

}  // namespace

Path gui_preferences_path() {
  return resolve_writable_config_file("gui_preferences.json");
}

NavigationLayout load_navigation_layout(const Path& path) {
  // Any other value, or none, means the sidebar.
  return member(load_gui_prefs(path), "navigation_layout") == "menu_focus" ? NavigationLayout::MenuFocus
                                                                           : NavigationLayout::Sidebar;
}

void save_navigation_layout(const Path& path, NavigationLayout layout) {
  save_gui_pref(path, "navigation_layout", layout == NavigationLayout::MenuFocus ? "menu_focus" : "sidebar");
}

QString load_appearance_mode(const Path& path) {
  const Json stored = member(load_gui_prefs(path), "appearance_mode_id");
  if (!stored.is_string()) return DEFAULT_APPEARANCE_MODE_ID;
  const QString stored_id = QString::fromStdString(text_form(stored));
  QString mode_id = resolve_accent_mode_id(stored_id.trimmed());
  // Compares with the untrimmed text, so padding alone also triggers the rewrite: " ocean_teal "
  // becomes "paper_emerald" in the file. This load can therefore throw as a save does. A corrected
  // id resolves to itself, so the next load writes nothing.
  if (mode_id != stored_id) save_appearance_mode(path, mode_id);
  return mode_id;
}

void save_appearance_mode(const Path& path, const QString& mode_id) {
  save_gui_pref(path, "appearance_mode_id", resolve_accent_mode_id(mode_id.trimmed()).toStdString());
}

bool load_deep_think(const Path& path) {
  return load_switch(path, "deep_think", false);
}

void save_deep_think(const Path& path, bool enabled) {
  save_gui_pref(path, "deep_think", enabled);
}

bool load_show_deep_think(const Path& path) {
  return load_switch(path, "show_deep_think", true);
}

}  // namespace velmora::gui
