#pragma once

#include <QtGlobal>
#include <string>

#include "base/qt_text.h"

namespace velmora {

// The variable's value in UTF-8, trimmed; empty when it is not set.
inline std::string environment_value(const char* name) {
  return qEnvironmentVariable(name).trimmed().toStdString();
}

}  // namespace velmora
