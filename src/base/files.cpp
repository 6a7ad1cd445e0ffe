/*
 * Wraps std::filesystem and Qt's file classes behind UTF-8 paths and Error. The path conversions
 * go through UTF-8, so that non-ASCII names survive on each platform. The queries swallow errors
 * and answer false, whereas reading, writing and creating folders throw. A TemporaryFolder owns
 * its directory from constructor to destructor, and its sweep for siblings relies on the name
 * pattern the constructor used.
 */
#include "base/files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include "base/error.h"
#include "base/qt_text.h"

namespace velmora {

namespace fs = std::filesystem;

constexpr int ABANDONED_AFTER_SECONDS = 3600;

Path path_from_utf8(std::string_view text) {
  return std::u8string(text.begin(), text.end());
}

std::string path_to_utf8(const Path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

std::string lower_case_suffix(const Path& path) {
  return path_to_qstring(path.extension()).toLower().toStdString();
}

bool is_file(const Path& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

bool is_folder(const Path& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

std::string read_file(const Path& file) {
  QFile input(file);
  // The check turns away folders and devices. readAll() cannot report a failure by itself, hence
  // the look at error() afterwards.
  if (is_file(file) && input.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = input.readAll();
    if (input.error() == QFileDevice::NoError) return bytes.toStdString();
  }
  throw Error("无法读取文件：" + path_to_utf8(file));
}

void write_file_atomically(const Path& file, std::string_view bytes, Access access) {
  QSaveFile output(path_to_qstring(file));
  // The chain stops at the first failure, and an uncommitted QSaveFile leaves the old file
  // untouched. Permissions are narrowed before the first byte is written.
  const bool written =
      output.open(QIODevice::WriteOnly) &&
      (access == Access::Usual || output.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) &&
      output.write(bytes.data(), std::ssize(bytes)) == std::ssize(bytes) && output.flush() && output.commit();
  if (!written) throw Error("无法写入文件，请检查磁盘空间和文件夹权限：" + path_to_utf8(file));
}

void ensure_private_folder(const Path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (!error && fs::status(folder, error).permissions() != fs::perms::owner_all) {
    fs::permissions(folder, fs::perms::owner_all, error);
  }
  if (error) throw Error("无法创建文件夹：" + path_to_utf8(folder));
}

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
  QTemporaryDir folder(QDir::temp().filePath(QString::fromUtf8(prefix) + "XXXXXX"));
  if (!folder.isValid()) throw Error("无法创建临时文件夹，请检查磁盘空间。");
  // Otherwise Qt would delete the folder at the end of this constructor; from here on the
  // destructor is responsible.
  folder.setAutoRemove(false);
  path_ = path_from_qstring(folder.path());
}

void TemporaryFolder::remove_abandoned_siblings() const {
  const QFileInfo own(path_to_qstring(path_));
  const QString pattern = own.fileName().chopped(6) + "??????";
  for (const QFileInfo& other : own.dir().entryInfoList({pattern}, QDir::Dirs | QDir::NoSymLinks)) {
    // Age is measured against this folder's own time stamp, so 3601 seconds is old and 3600 is
    // not. This folder matches the pattern too, but its age of about 0 spares it.
    const bool is_old = other.lastModified().secsTo(own.lastModified()) > ABANDONED_AFTER_SECONDS;
    std::error_code ignored;
    if (is_old && other.ownerId() == own.ownerId())
      fs::remove_all(path_from_qstring(other.filePath()), ignored);
  }
}

TemporaryFolder::~TemporaryFolder() {
  // The error code keeps remove_all from throwing for a file system error, which in a destructor
  // would end the process.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace velmora
