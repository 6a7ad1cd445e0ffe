// The product's name and version, as the interface shows them.
#pragma once

#include <QString>

#include "core/build_facts.h"

namespace velmora::gui {

inline const QString APP_TITLE = QString(APP_NAME) + " (Beta " + APP_VERSION + ")";
inline const QString APP_FOOTER = "© 2026 Velmora 保留所有权利";
inline const QString APP_VERSION_BETA_LABEL = QString(APP_NAME) + " Beta " + APP_VERSION;
inline const QString APP_VERSION_EDITION_LABEL = QString(APP_VERSION) + " · 企业版";

}  // namespace velmora::gui
