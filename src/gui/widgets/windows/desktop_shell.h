// The Save As dialog and the file manager of Windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace velmora::gui {

struct SaveRequest {
  std::uintptr_t owner = 0;  // a window handle, or 0
  std::wstring title;
  std::filesystem::path default_path;
  std::wstring filter_list;
  std::wstring default_extension;
};

// The chosen path; empty when the user cancels, and nothing when the dialog could not be shown.
std::optional<std::wstring> win32_get_save_file_name(const SaveRequest& request);

// Starts the file manager with `absolute_path` selected, and does not wait for it. False if it did not start.
bool select_in_explorer(std::filesystem::path absolute_path);

}  // namespace velmora::gui
