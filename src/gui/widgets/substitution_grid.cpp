/*
 * Builds, fills and sizes the table that sets each original text beside its masked form.
 * create_mapping_table() makes the table, populate_mapping_table() replaces its rows, and
 * sync_mapping_table_height() then fits the height to them. Texts and counts are ordinary items in
 * every row, while type pills and arrows are widgets that MappingTable adds and removes as the
 * view moves. For that it keeps the type of each row and the range of rows that now have widgets.
 */
#include "gui/widgets/substitution_grid.h"

#include "gui/icons/glyph_atlas.h"
#include "gui/theme/spacing_scale.h"
#include "gui/theme/typeface.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/mapping_table_header.h"
#include "gui/widgets/plain_tool_tip.h"

namespace velmora::gui {
namespace {

constexpr int ARROW_SIZE = 14;

const std::vector<std::pair<QString, QStringList>> TYPE_KINDS{
    {"name", {"姓名", "NAME"}},
    {"phone", {"电话", "手机号", "PHONE"}},
    {"bank", {"银行卡", "银行卡号", "银行账号", "CARD", "BANK_ACCOUNT", "CARD_LAST4"}},
    {"id", {"证件号", "身份证号", "身份证件号", "NATIONAL_ID", "NRIC", "PASSPORT", "DRIVER_LICENSE"}},
    {"email", {"邮箱", "EMAIL"}},
    {"address", {"地址", "ADDRESS"}},
};

QPixmap arrow_pixmap(const QColor& color) {
  return lucide_stroke_icon("arrow_right", color, ARROW_SIZE).pixmap(ARROW_SIZE, ARROW_SIZE);
}

QLabel* make_arrow_label(const QPixmap& pixmap) {
  QLabel* arrow = make_label({}, "textMappingArrow", Qt::AlignCenter);
  arrow->setPixmap(pixmap);
  return arrow;
}

QTableWidgetItem* put_text(QTableWidget* table, int row, MappingColumn column, const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignVCenter | (column == CountColumn ? Qt::AlignRight : Qt::AlignLeft));
  // The table takes ownership of the item, and deletes any that the cell held before.
  table->setItem(row, column, item);
  return item;
}

// Cell widgets are dear, so only the rows in and near the view have theirs.
class MappingTable : public QTableWidget {
public:
  MappingTable() : QTableWidget(0, MappingColumnCount) {}

  // One type for each row. The rows are new, and have no widgets yet.
  void dress_rows(QStringList types, const QPixmap& arrow) {
    types_ = std::move(types);
    arrow_ = arrow;
    // A range left over from the old rows would make follow_view() take the new ones for dressed
    // and leave them bare.
    dressed_ = {};
    follow_view();
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QTableWidget::resizeEvent(event);
    follow_view();
  }

  void scrollContentsBy(int dx, int dy) override {
    // The base class moves the rows first, since rowAt() in follow_view() depends on the new
    // offset.
    QTableWidget::scrollContentsBy(dx, dy);
    follow_view();
  }

private:
  void follow_view() {
    // While the table is being refilled, the types and the rows do not match, and a resize or
    // scroll in that time must not index types_.
    if (types_.size() != rowCount()) return;
    // rowAt() gives -1 when no row lies at the top, as in an empty table.
    const int top = std::max(rowAt(0), 0);
    // The 2 covers the rows cut off at the top and bottom, which the division leaves out. With
    // room for ten rows and row 5 on top, the range is 5 up to but not including 17.
    const Range wanted{top, std::min(top + viewport()->height() / MAPPING_TABLE_ROW_HEIGHT + 2, rowCount())};
    // Only the difference between the ranges is touched. Going from 5..17 to 8..20, rows 5 to 7
    // lose their widgets and rows 17 to 19 gain them.
    const Range dressed = std::exchange(dressed_, wanted);
    for (auto row = static_cast<int>(dressed.start); row < dressed.end; ++row) {
      if (wanted.covers({row, row + 1})) continue;
      removeCellWidget(row, TypeColumn);
      removeCellWidget(row, ArrowColumn);
    }
    for (int row = top; row < wanted.end; ++row) {
      if (dressed.covers({row, row + 1})) continue;
      setCellWidget(row, TypeColumn, make_mapping_type_cell(types_[row]));
      setCellWidget(row, ArrowColumn, make_arrow_label(arrow_));
    }
  }

  QStringList types_;
  QPixmap arrow_;
  Range dressed_;
};

}  // namespace

QString mapping_type_kind(const QString& type_text) {
  for (const auto& [kind, labels] : TYPE_KINDS) {
    // The whole label must match, with its case: " PHONE " is trimmed and gives "phone", but
    // "Phone" gives "neutral".
    if (labels.contains(type_text.trimmed())) return kind;
  }
  return "neutral";
}

QLabel* make_mapping_type_pill(const QString& type_text) {
  QLabel* pill = make_label(type_text, "textMappingTypePill", Qt::AlignCenter);
  pill->setProperty("typeKind", mapping_type_kind(type_text));
  return pill;
}

QWidget* make_mapping_type_cell(const QString& type_text) {
  // A cell widget is stretched to fill its cell. This wrapper takes the stretching, so the pill
  // inside keeps its own width.
  auto* cell = new QWidget;
  QBoxLayout* layout = make_row(cell, 0);
  layout->addWidget(make_mapping_type_pill(type_text), 0, Qt::AlignLeft);
  layout->addStretch(1);
  return cell;
}

QLabel* make_mapping_arrow(const QColor& color) {
  return make_arrow_label(arrow_pixmap(color));
}

QTableWidget* create_mapping_table(const QString& appearance_mode_id) {
  auto* table = new MappingTable;
  table->setObjectName("mappingTable");
  table->viewport()->setObjectName("mappingTableViewport");
  auto* header = new MappingTableHeaderView(table);
  header->set_appearance_mode_id(appearance_mode_id);
  table->setHorizontalHeader(header);
  table->setHorizontalHeaderLabels({"类型", "原文内容", "", "脱敏后", "出现次数"});
  header->setDefaultAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  // The header item exists only once the labels are set, so this must follow them.
  table->horizontalHeaderItem(CountColumn)->setTextAlignment(Qt::AlignVCenter | Qt::AlignRight);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(MAPPING_TABLE_ROW_HEIGHT);
  table->setShowGrid(false);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  table->setColumnWidth(TypeColumn, MAPPING_TABLE_TYPE_COL_WIDTH);
  table->setColumnWidth(ArrowColumn, MAPPING_TABLE_ARROW_COL_WIDTH);
  table->setColumnWidth(CountColumn, MAPPING_TABLE_COUNT_COL_WIDTH);
  // A section's mode can be set only after the header is attached to the table, because it has no
  // sections before. The two text columns share the width that the fixed ones leave.
  header->setSectionResizeMode(OriginalColumn, QHeaderView::Stretch);
  header->setSectionResizeMode(MaskedColumn, QHeaderView::Stretch);
  return table;
}

void populate_mapping_table(QTableWidget* table, const MappingDisplayRows& rows,
                            const QString& appearance_mode_id) {
  const TintMode& mode = get_mode(appearance_mode_id);
  const QFont masked_font = make_app_font(13, QFont::Medium);
  // The table must come from create_mapping_table(); for any other the cast throws std::bad_cast.
  auto& mapping_table = dynamic_cast<MappingTable&>(*table);
  // Dropping the old types keeps follow_view() idle while the rows are rebuilt. Otherwise, with as
  // many new rows as old, it could build pills from the old types.
  mapping_table.dress_rows({}, {});
  QStringList types;
  // Going through zero deletes the old items and cell widgets, even when the count stays the same.
  table->setRowCount(0);
  table->setRowCount(static_cast<int>(rows.size()));
  for (int index = 0; index < table->rowCount(); ++index) {
    const MappingDisplayRow& row = rows[index];
    types << row.type;
    put_text(table, index, OriginalColumn, row.original)->setToolTip(plain_tool_tip(row.original));
    QTableWidgetItem* masked = put_text(table, index, MaskedColumn, row.masked);
    masked->setForeground(QColor(mode.primary));
    masked->setFont(masked_font);
    put_text(table, index, CountColumn, QString::number(row.count))->setForeground(QColor(mode.text_muted));
  }
  // The types go in last, when there is one for each row. The arrow is drawn once and shared by
  // the rows.
  mapping_table.dress_rows(types, arrow_pixmap(mode.text_muted));
  if (auto* header = qobject_cast<MappingTableHeaderView*>(table->horizontalHeader())) {
    header->set_appearance_mode_id(appearance_mode_id);
  }
}

void sync_mapping_table_height(QTableWidget* table, std::optional<int> max_visible_rows) {
  const int rows = table->rowCount();
  // Without a limit, rows is compared with itself, so the table never scrolls and grows to show
  // every row.
  const bool scrolls = rows > 0 && rows > max_visible_rows.value_or(rows);
  table->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (rows == 0) {
    table->setFixedHeight(MAPPING_TABLE_HEADER_HEIGHT + 8);
    return;
  }
  // Before a table is first shown, neither its frame nor its header has the size that the style sheet gives.
  table->ensurePolished();
  const int header_height = table->horizontalHeader()->sizeHint().height();
  int height = (header_height > 0 ? header_height : MAPPING_TABLE_HEADER_HEIGHT) + 2 * table->frameWidth();
  // The early return for an empty table keeps the bounds valid, as clamp() needs 1 <= rows. With
  // 12 rows, a limit of 8 shows 8, a limit of 20 shows 12 and a limit of 0 still shows 1.
  const int visible_rows = std::clamp(max_visible_rows.value_or(rows), 1, rows);
  for (int row = 0; row < visible_rows; ++row) height += table->rowHeight(row);
  table->setFixedHeight(height);
}

}  // namespace velmora::gui
