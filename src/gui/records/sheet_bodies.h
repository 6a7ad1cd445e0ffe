// What the side sheet shows of a record. However long the list, making it does not hold up the window. The
// caller owns the widgets.
#pragma once

#include "gui/records/record_cells.h"
#include "gui/widgets/mapping_display.h"

namespace velmora::gui {

// Three figures over the table of the rows, in the colours of the mode that is active now.
QWidget* build_mapping_drawer_content(const MappingDisplayRows& rows, const QString& file_size);

// The three counts over a card for each opinion.
QWidget* build_review_opinions_content(const RiskCounts& counts, const review::ReviewIssues& opinions);

// One quiet line in the middle.
QLabel* make_sheet_message(const QString& text);

}  // namespace velmora::gui
