/*
 * Shows a placeholder mapping as a read-only table of two columns in a dialog. The entries pass
 * through the dedupe helper, and the constructor fills the whole table, so a later change of the
 * mapping does not appear.
 */
#include "gui/records/mapping_preview_dialog.h"

#include <QHeaderView>
#include <QTableWidget>

#include "base/qt_text.h"
#include "gui/theme/spacing_scale.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/plain_tool_tip.h"
#include "records/mapping_dedupe.h"

namespace velmora::gui {

MappingPreviewDialog::MappingPreviewDialog(QWidget* parent, const QString& title, const Mapping& entries)
    : QDialog(parent) {
  setWindowTitle(title);
  resize(720, 500);

  // Both the row count and the cells come from this result; entries itself is not read again.
  const Mapping rows = records::dedupe_placeholder_mapping(entries);
  auto* table = new QTableWidget(static_cast<int>(rows.size()), 2);
  table->setObjectName("mappingTable");
  table->viewport()->setObjectName("mappingTableViewport");
  table->setHorizontalHeaderLabels({"占位符", "原文（合并）"});
  table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setColumnWidth(0, 180);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(MAPPING_TABLE_ROW_HEIGHT);
  table->setShowGrid(false);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setAlternatingRowColors(true);
  // Tab then leaves the table for the close button instead of moving from cell to cell.
  table->setTabKeyNavigation(false);
  for (int row = 0; row < table->rowCount(); ++row) {
    auto* original = new QTableWidgetItem(to_qstring(rows[row].original));
    // A long original is cut at the edge of its column, so the tool tip carries the text as well.
    original->setToolTip(plain_tool_tip(original->text()));
    table->setItem(row, 0, new QTableWidgetItem(to_qstring(rows[row].placeholder)));
    // The table takes ownership of the items set into it.
    table->setItem(row, 1, original);
  }

  auto* close = new ActionButton("关闭", {});
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  QBoxLayout* column = make_column(this, 12, QMargins() + CARD_INNER_PADDING);
  column->addWidget(table);
  column->addWidget(close, 0, Qt::AlignRight);
}

}  // namespace velmora::gui
