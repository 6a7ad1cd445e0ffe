/*
 * Works out where the program keeps its settings, data and models, and writes exports without
 * replacing existing files. The folder of the executable decides between a packaged layout and a
 * plain one, and the application root and model folder follow from that.
 */
#include "core/dir_layout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "base/error.h"
#include "base/qt_text.h"

namespace velmora {
namespace {

Path private_folder(Path folder) {
  ensure_private_folder(folder);
  return folder;
}

Path user_folder(QStandardPaths::StandardLocation location) {
  return private_folder(path_from_qstring(QStandardPaths::writableLocation(location)) / "Tarnwick");
}

// For a program in /usr/bin this is /usr/share/velmora. Whether that folder exists is the whole
// test for a packaged build.
Path packaged_root(const Path& program_dir) {
  return program_dir.parent_path() / "share" / "velmora";
}

// The flush must come before fsync, which sees only what has left Qt's own buffer.
bool write_through(QFile& file, std::string_view bytes) {
  if (file.write(bytes.data(), std::ssize(bytes)) != std::ssize(bytes) || !file.flush()) return false;
#ifndef _WIN32
  // Not every file system can sync, but some tell of a full disk only now.
  if (fsync(file.handle()) != 0 && errno != EINVAL) return false;
#endif
  return true;
}

// A dangling link takes its name too.
bool is_taken(const Path& path) {
  // With the error code nothing is thrown, and a path that cannot be examined counts as free.
  std::error_code ignored;
  return exists(std::filesystem::symlink_status(path, ignored));
}

}  // namespace

Path config_dir() {
  return user_folder(QStandardPaths::GenericConfigLocation);
}

Path data_dir() {
  return user_folder(QStandardPaths::GenericDataLocation);
}

Path text_exports_dir() {
  return private_folder(data_dir() / "text_exports");
}

Path resolve_writable_config_file(std::string_view name) {
  return config_dir() / path_from_utf8(name);
}

Path executable_dir() {
  return path_from_qstring(QCoreApplication::applicationDirPath());
}

bool is_packaged_build(const Path& program_dir) {
  return is_folder(packaged_root(program_dir));
}

Path resolve_app_root(const Path& program_dir) {
  return is_packaged_build(program_dir) ? packaged_root(program_dir) : program_dir.parent_path();
}

Path writable_model_store(const Path& app_root) {
  const Path own = app_root / "adv_util";
  // While the folder does not exist yet, its parent is tested instead, since that is where it
  // would be created.
  return QFileInfo(is_folder(own) ? own : app_root).isWritable() ? own : data_dir() / "adv_util";
}

Path resolve_adv_util_dir(const Path& program_dir) {
  const Path root = resolve_app_root(program_dir);
  return is_packaged_build(program_dir) ? writable_model_store(root) : root / "adv_util";
}

// 合同.docx becomes 合同 (2).docx, then 合同 (3).docx. The name is free only at the time of the check
// and is not reserved.
Path allocate_export_path(const Path& folder, const Path& name) {
  Path path = folder / name;
  for (int number = 2; is_taken(path); ++number) {
    path = folder / name.stem();
    path += " (" + std::to_string(number) + ")";
    path += name.extension();
  }
  return path;
}

// The temporary file lies in the target folder, so the rename stays within one file system. If
// another program takes the name first, the rename fails and the loop writes again under the next
// free name.
Path write_new_file(const Path& folder, const Path& name, std::string_view bytes) {
  while (true) {
    // Where the system allows it the file has no name until it is renamed, so a kill leaves nothing.
    QTemporaryFile file(path_to_qstring(folder / ".velmora-XXXXXX"));
    const bool written = file.open() && write_through(file, bytes);
    Path path = allocate_export_path(folder, name);
    // Qt creates temporary files readable by their owner alone, which an export should not
    // inherit.
    if (written) file.setPermissions(file.permissions() | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (written && file.rename(path_to_qstring(path))) {
      // Auto-removal follows the file to its new name, so without this the destructor would delete
      // the finished export.
      file.setAutoRemove(false);
      return path;
    }
    // Only a name taken in the meantime is worth another round; any other failure would repeat
    // forever.
    if (!written || !is_taken(path))
      throw Error("无法写入文件，请检查磁盘空间和文件夹权限：" + path_to_utf8(path));
  }
}

}  // namespace velmora
