/*
 * Resolves appearance ids to modes and remembers the active id. Lookups pass through
 * resolve_accent_mode_id, so get_mode finds an entry for any text.
 */
#include "gui/theme/tint_catalog.h"

#include <QHash>
#include <algorithm>

namespace velmora::gui {
namespace {

// Each replacement must be an id in WEB_PAPER_ACCENTS: it is not resolved again, and get_mode
// would throw on one that is missing.
const QHash<QString, QString> RETIRED_APPEARANCE_MODE_MAP{
    {"midnight_blue", "paper_light"},  {"ocean_teal", "paper_emerald"},   {"forest_emerald", "paper_emerald"},
    {"ember_amber", "paper_orange"},   {"aurora_indigo", "paper_violet"}, {"wine_rose", "paper_violet"},
    {"graphite_slate", "paper_light"},
};

QString active_mode_id = DEFAULT_APPEARANCE_MODE_ID;

}  // namespace

QString resolve_accent_mode_id(const QString& mode_id) {
  if (std::ranges::count(WEB_PAPER_ACCENTS, mode_id, &WebAccentTokens::mode_id) > 0) return mode_id;
  return RETIRED_APPEARANCE_MODE_MAP.value(mode_id, DEFAULT_APPEARANCE_MODE_ID);
}

const TintMode& get_mode(const QString& mode_id) {
  static const auto modes = [] {
    std::map<QString, TintMode> all;
    for (const WebAccentTokens& accent : WEB_PAPER_ACCENTS)
      all[accent.mode_id] = {WEB_PAPER_SURFACES, accent};
    return all;
  }();
  return modes.at(resolve_accent_mode_id(mode_id));
}

const TintMode& get_active_mode() {
  return get_mode(active_mode_id);
}

void set_active_mode(const QString& mode_id) {
  // Stored as given; get_active_mode resolves it at each call.
  active_mode_id = mode_id;
}

const SeverityColors& severity_colors(const TintMode& mode) {
  return mode.is_light ? WEB_REVIEW_SEVERITY_LIGHT : WEB_REVIEW_SEVERITY_DARK;
}

QString color_rgba(const QColor& color, double alpha) {
  // The last number is the alpha on a scale of 0 to 255: 0.5 gives 127.5, rounded to 128.
  return QString::asprintf("rgba(%d, %d, %d, %d)", color.red(), color.green(), color.blue(),
                           qRound(alpha * 255));
}

QString records_row_hover_hex() {
  return get_active_mode().shell;
}

}  // namespace velmora::gui
