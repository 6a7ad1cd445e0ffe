#include "core/dir_layout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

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

Path packaged_root(const Path& program_dir) {
  return program_dir.parent_path() / "share" / "velmora";
}

Path app_root(const Path& program_dir) {
  return is_folder(packaged_root(program_dir)) ? packaged_root(program_dir) : program_dir.parent_path();
}

// A dangling link takes its name too.
bool is_taken(const Path& path) {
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

bool is_packaged_build() {
  return is_folder(packaged_root(executable_dir()));
}

Path resolve_app_root() {
  return app_root(executable_dir());
}

Path resolve_adv_util_dir(const Path& program_dir) {
  const Path root = app_root(program_dir);
  const bool usable = is_folder(root / "adv_util") || QFileInfo(root).isWritable();
  return (usable ? root : data_dir()) / "adv_util";
}

Path allocate_export_path(const Path& folder, const Path& name) {
  Path path = folder / name;
  for (int number = 2; is_taken(path); ++number) {
    path = folder / name.stem();
    path += " (" + std::to_string(number) + ")";
    path += name.extension();
  }
  return path;
}

}  // namespace velmora
