#pragma once

#include "gui/widgets/mapping_display.h"

namespace velmora::gui {

// A dated document that explains one result, in HTML that Word opens. Save it as UTF-8.
QString mapping_report_html(const QString& source_name, const MappingDisplayRows& rows);

}  // namespace velmora::gui
