// The read-only table of a result's mapping, and the pieces that it is made of. Create it once; whenever the
// rows or the appearance change, fill it and then fit its height. The caller owns every widget made here.
#pragma once

#include <QLabel>
#include <QTableWidget>
#include <optional>

#include "gui/theme/tint_catalog.h"
#include "gui/widgets/mapping_display.h"

namespace velmora::gui {

// What the style sheet colours a type by: "name", "phone", "bank", "id", "email", "address" or "neutral".
QString mapping_type_kind(const QString& type_text);

QLabel* make_mapping_type_pill(const QString& type_text);
// The pill at the left edge of a table cell.
QWidget* make_mapping_type_cell(const QString& type_text);
QLabel* make_mapping_arrow(const QColor& color = get_mode(DEFAULT_APPEARANCE_MODE_ID).text_muted);

QTableWidget* create_mapping_table(const QString& appearance_mode_id = DEFAULT_APPEARANCE_MODE_ID);

// `table` is one that create_mapping_table() made. Thousands of rows take only milliseconds.
void populate_mapping_table(QTableWidget* table, const MappingDisplayRows& rows,
                            const QString& appearance_mode_id = DEFAULT_APPEARANCE_MODE_ID);

// Fixes the height to that of the header and so many rows, beyond which the table scrolls. Without a limit,
// all rows show.
void sync_mapping_table_height(QTableWidget* table, std::optional<int> max_visible_rows = 8);

}  // namespace velmora::gui
