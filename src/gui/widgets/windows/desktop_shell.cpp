/*
 * Shows the common Save As dialog and starts Explorer on a path. The two functions are
 * independent, and each reports a failed system call through its return value.
 */
#include "gui/widgets/windows/desktop_shell.h"

#include <windows.h>

// Needs the types of the header above.
#include <commdlg.h>

namespace velmora::gui {
namespace {

// In characters, with the closing NUL included.
constexpr DWORD PATH_BUFFER_SIZE = 32768;

}  // namespace

std::optional<std::wstring> win32_get_save_file_name(const SaveRequest& request) {
  std::wstring buffer = request.default_path.filename().native();
  // A name that fills the buffer would leave no room for the NUL. The resize below pads with NULs,
  // so the name becomes the dialog's initial text.
  if (buffer.size() >= PATH_BUFFER_SIZE) return std::nullopt;
  buffer.resize(PATH_BUFFER_SIZE);
  // A bare "a.docx" has no parent, so the dialog is pointed at the working folder.
  std::filesystem::path folder =
      request.default_path.has_parent_path() ? request.default_path.parent_path() : L".";

  auto* const owner = reinterpret_cast<HWND>(request.owner);
  if (owner != nullptr && !IsWindowEnabled(owner)) EnableWindow(owner, TRUE);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = request.filter_list.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = PATH_BUFFER_SIZE;
  // The dialog keeps only a pointer, so `folder` has to outlive the call.
  dialog.lpstrInitialDir = folder.make_preferred().c_str();
  dialog.lpstrTitle = request.title.c_str();
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_EXPLORER;
  dialog.lpstrDefExt = request.default_extension.c_str();
  // The buffer still has its full size, so the path is cut at the first NUL.
  if (GetSaveFileNameW(&dialog)) return buffer.substr(0, buffer.find(L'\0'));
  // The dialog returns zero for a cancel and for a failure alike; only a failure leaves an error
  // code.
  if (CommDlgExtendedError() != 0) return std::nullopt;
  return std::wstring();
}

bool select_in_explorer(std::filesystem::path absolute_path) {
  // By its bare name, the program would be looked for in the working folder first.
  std::wstring program(MAX_PATH, L'\0');
  const UINT length = GetSystemWindowsDirectoryW(program.data(), MAX_PATH);
  // A length of MAX_PATH or more is the size required, and no path was written.
  if (length == 0 || length >= MAX_PATH) return false;
  program.resize(length);
  program += L"\\explorer.exe";

  // Unquoted, a comma in the path would begin another argument. No path holds a quotation mark.
  std::wstring command = L"\"" + program + L"\" /select,\"" + absolute_path.make_preferred().native() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write to the command line, which therefore has to be a mutable buffer.
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  // Closing the handles releases them without ending the process.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace velmora::gui
