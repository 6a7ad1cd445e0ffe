// Text and paths at the edge to Qt.
#pragma once

#include <QString>
#include <filesystem>

#include "base/text.h"

namespace velmora {

inline QString to_qstring(TextView text) {
  return QString::fromStdString(to_utf8(text));
}

inline Text from_qstring(const QString& text) {
  return from_utf8(text.toStdString());
}

inline QString path_to_qstring(const std::filesystem::path& path) {
  // The temporary string lives until the end of the full expression, by which time fromUtf8 has
  // copied it.
  return QString::fromUtf8(path.u8string().c_str());
}

inline std::filesystem::path path_from_qstring(const QString& path) {
  // Kept in a variable so that begin() and end() refer to the same array.
  const QByteArray bytes = path.toUtf8();
  return std::u8string(bytes.begin(), bytes.end());
}

}  // namespace velmora
