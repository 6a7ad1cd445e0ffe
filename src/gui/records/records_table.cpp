/*
 * Shows one page of records as rows that the pointer and the keyboard work alike. fill() rebuilds
 * the rows through the put functions, measures the columns after the first, and lets fit_columns()
 * share out the viewport's width, which a resize does again. The highlighted row, hover_row_, is
 * the state that all input meets in: mouse and key handlers move it, the delegate paints it, and
 * activation and the row menu start from it. It stays at -1 until set_row_hover_enabled() turns
 * highlighting on, and until then no click or Enter on the table activates a row.
 */
#include "gui/records/records_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <cmath>

#include "gui/icons/glyph_atlas.h"
#include "gui/theme/spacing_scale.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/plain_tool_tip.h"

namespace velmora::gui {
namespace {

// Paging, the strips that set_hover_row() repaints and the scroll step all count on rows of this
// one height.
constexpr int ROW_HEIGHT = 56;
// Left free on both sides of a cell widget by the delegate, and added back twice by
// measure_column(); the two must agree, or widgets get cut off.
constexpr int CELL_PADDING = 14;
constexpr int CONTENT_MARGIN = 12;
constexpr const char* ROW_PROPERTY = "recordRow";

// An item's own background is ignored under a style sheet. The cell widgets are transparent, and so need
// none.
class RecordsRowHoverDelegate : public QStyledItemDelegate {
public:
  explicit RecordsRowHoverDelegate(RecordsHistoryTable* table) : QStyledItemDelegate(table), table_(table) {}

  // The fill goes first, so that the text is drawn over it. Each cell paints only its own
  // rectangle, and together the cells of the row make one band.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.row() == table_->hover_row()) painter->fillRect(option.rect, table_->hover_color());
    QStyledItemDelegate::paint(painter, option, index);
  }

  // Qt places cell widgets through this call, as it does editors. A cell 200 pixels wide leaves
  // its widget 172, and the lowest pixel row stays uncovered.
  void updateEditorGeometry(QWidget* cell, const QStyleOptionViewItem& option,
                            const QModelIndex&) const override {
    cell->setGeometry(option.rect.adjusted(CELL_PADDING, 0, -CELL_PADDING, -1));
  }

private:
  const RecordsHistoryTable* table_;
};

}  // namespace

// The base is built before the members, so the columns are counted before the vector is moved
// away.
RecordsHistoryTable::RecordsHistoryTable(std::vector<RecordsColumn> columns, QWidget* parent)
    : QTableWidget(0, static_cast<int>(columns.size()), parent),
      columns_(std::move(columns)),
      scroll_bar_cap_(new QFrame) {
  setObjectName("mappingTable");
  viewport()->setObjectName("mappingTableViewport");
  viewport()->setCursor(Qt::PointingHandCursor);
  setItemDelegate(new RecordsRowHoverDelegate(this));
  // Without tracking, moves would arrive only while a button is held, and the highlight would not
  // follow the pointer.
  setMouseTracking(true);
  setShowGrid(false);
  setWordWrap(false);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(NoSelection);
  // Tab reaches the table as a whole and, with cell navigation off, leaves it again; a click does
  // not take the focus.
  setFocusPolicy(Qt::TabFocus);
  setTabKeyNavigation(false);
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(ROW_HEIGHT);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionsClickable(false);
  for (int column = 0; column < columnCount(); ++column) {
    auto* header = new QTableWidgetItem(columns_[column].header);
    header->setTextAlignment(columns_[column].alignment | Qt::AlignVCenter);
    setHorizontalHeaderItem(column, header);
  }

  // It continues the header, so that the scroll bar runs beside the rows only.
  scroll_bar_cap_->setObjectName("recordsScrollBarCap");
  addScrollBarWidget(scroll_bar_cap_, Qt::AlignTop);
}

// With the focus here, the highlight survives the new rows, clamped to them: row 7 becomes row 2
// when three rows come, and -1 when none do. Without the focus it is dropped.
void RecordsHistoryTable::fill(int rows, const std::function<void(int)>& fill_row) {
  const int keyboard_row = hasFocus() ? std::min(hover_row_, rows - 1) : -1;
  // Made before the rows, since put_action() uses it. The buttons keep this colour until the next
  // fill.
  eye_ = lucide_stroke_icon_with_gap("eye", get_active_mode().text, 14, 6);
  // In a visible viewport, each new widget costs time in proportion to those already there.
  viewport()->hide();
  // Going through 0 drops the old items and cell widgets; setting the new count alone would keep
  // those of the rows that remain.
  setRowCount(0);
  setRowCount(rows);
  // Each column after the first must get an item or a widget here, because measure_column() reads
  // the item without a check.
  for (int row = 0; row < rows; ++row) fill_row(row);

  // The style sheet's font must be in place before the texts are measured.
  ensurePolished();
  needs_.clear();
  for (int column = 1; column < columnCount(); ++column) needs_.push_back(measure_column(column));
  fit_columns();
  viewport()->show();
  // Set directly, as the viewport was only just shown again and is painted whole anyway.
  hover_row_ = keyboard_row;
}

// The table owns the item. The pointer is for adding more data to it, and holds until the next
// fill().
QTableWidgetItem* RecordsHistoryTable::put_text(int row, int column, const QString& text, bool muted) {
  auto* cell = new QTableWidgetItem(text);
  cell->setFlags(Qt::ItemIsEnabled);
  cell->setTextAlignment(columns_.at(column).alignment | Qt::AlignVCenter);
  if (muted) cell->setForeground(QColor(get_active_mode().text_muted));
  setItem(row, column, cell);
  return cell;
}

// An empty item lies under the widget to carry the tool tip and the accessible text, since the
// widget lets the mouse through to the viewport.
void RecordsHistoryTable::put_widget(int row, int column, QWidget* widget, const QString& tool_tip) {
  QTableWidgetItem* cell = put_text(row, column, {});
  cell->setToolTip(plain_tool_tip(tool_tip));
  cell->setData(Qt::AccessibleTextRole, tool_tip);
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  setCellWidget(row, column, widget);
}

// The row number is fixed in both the button and the cell, which works because fill() replaces the
// rows as a whole. Sorting or removing single rows would leave the numbers wrong. Unlike other
// cell widgets this one takes the mouse, so its Enter event is watched to keep the highlight in
// step.
void RecordsHistoryTable::put_action(int row, const QString& text) {
  auto* button = new QPushButton(eye_, text);
  button->setObjectName("recordsRowActionBtn");
  button->setIconSize({20, 14});
  button->setFixedHeight(RECORDS_ROW_ACTION_BTN_HEIGHT);
  button->setFocusPolicy(Qt::NoFocus);
  connect(button, &QPushButton::clicked, this, [this, row] { emit rowActivated(row); });

  auto* cell = new QWidget;
  cell->setObjectName("recordsActionCell");
  cell->setProperty(ROW_PROPERTY, row);
  cell->installEventFilter(this);
  make_row(cell, 0)->addWidget(button, 0, Qt::AlignRight | Qt::AlignVCenter);
  put_text(row, columnCount() - 1, {});
  setCellWidget(row, columnCount() - 1, cell);
}

void RecordsHistoryTable::set_row_hover_enabled(bool enabled, const QColor& color) {
  // Must come before the flag changes, since set_hover_row() does nothing while highlighting is
  // off.
  if (!enabled) set_hover_row(-1);
  row_hover_enabled_ = enabled;
  if (color.isValid()) hover_color_ = color;
  viewport()->update();
}

void RecordsHistoryTable::set_column_flex(std::vector<int> weights) {
  column_flex_ = std::move(weights);
  fit_columns();
}

bool RecordsHistoryTable::eventFilter(QObject* watched, QEvent* event) {
  // Only action cells carry the property; events of other watched objects go straight to the base
  // class.
  if (event->type() == QEvent::Enter && watched->property(ROW_PROPERTY).isValid()) {
    set_hover_row(watched->property(ROW_PROPERTY).toInt());
  }
  return QTableWidget::eventFilter(watched, event);
}

bool RecordsHistoryTable::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) sync_hover_from_cursor();
  if (event->type() == QEvent::Resize) fit_columns();
  const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
  if (!mouse) return QTableWidget::viewportEvent(event);

  // The base class never sees the buttons: it would make a cell current, and scroll it into view.
  const QModelIndex cell = indexAt(mouse->position().toPoint());
  // Outside the rows the index is invalid and its row is -1, which clears the highlight.
  set_hover_row(cell.row());
  if (mouse->button() != Qt::LeftButton) return true;
  // A release counts only if the left-button event before it was a press. A double click comes as
  // press, release, double click, release: the first release activates, the double click resets
  // the flag, and the second release does nothing. Moves carry no button and return above, so they
  // leave the flag alone.
  const bool was_begun = std::exchange(click_begun_, event->type() == QEvent::MouseButtonPress);
  // In the last column only the button activates, so a click beside it does nothing.
  if (was_begun && event->type() == QEvent::MouseButtonRelease && hover_row_ >= 0 &&
      cell.column() != columnCount() - 1) {
    emit rowActivated(cell.row());
  }
  return true;
}

// Not every platform makes this event of the keys, so keyPressEvent() answers those.
void RecordsHistoryTable::contextMenuEvent(QContextMenuEvent* event) {
  const int row = rowAt(event->pos().y());
  if (event->reason() == QContextMenuEvent::Keyboard || row < 0) return;
  set_hover_row(row);
  emit rowMenuRequested(row, event->globalPos());
}

// The keys move the highlight rather than a current cell. With no row highlighted, Up and Down
// both land on row 0, as step_to_row() clamps -2 and 0 alike. A page is the number of whole rows
// that fit, so 500 pixels make 8, and at least one.
void RecordsHistoryTable::keyPressEvent(QKeyEvent* event) {
  const int screenful = std::max(viewport()->height() / ROW_HEIGHT, 1);
  const bool shift_f10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
  QScrollBar* sideways = horizontalScrollBar();
  switch (shift_f10 ? Qt::Key_Menu : event->key()) {
    case Qt::Key_Up:
      return step_to_row(hover_row_ - 1);
    case Qt::Key_Down:
      return step_to_row(hover_row_ + 1);
    case Qt::Key_PageUp:
      return step_to_row(hover_row_ - screenful);
    case Qt::Key_PageDown:
      return step_to_row(hover_row_ + screenful);
    case Qt::Key_Home:
      return step_to_row(0);
    case Qt::Key_End:
      return step_to_row(rowCount() - 1);
    case Qt::Key_Left:
      return sideways->triggerAction(QScrollBar::SliderSingleStepSub);
    case Qt::Key_Right:
      return sideways->triggerAction(QScrollBar::SliderSingleStepAdd);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (hover_row_ >= 0) emit rowActivated(hover_row_);
      return;
    case Qt::Key_Menu:
      // Scrolls the row into view first, so that the menu opens at a visible place, and picks row
      // 0 if none was highlighted. The row is still -1 afterwards if the table is empty or
      // highlighting is off.
      step_to_row(hover_row_);
      if (hover_row_ < 0) return;
      emit rowMenuRequested(hover_row_,
                            viewport()->mapToGlobal(visualRect(model()->index(hover_row_, 0)).center()));
      return;
    default:
      event->ignore();
  }
}

void RecordsHistoryTable::focusInEvent(QFocusEvent* event) {
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
    // rowAt(0) is the topmost row in view, so tabbing in does not scroll a list away from where it
    // stood.
    step_to_row(hover_row_ >= 0 ? hover_row_ : rowAt(0));
  }
  update();
}

void RecordsHistoryTable::focusOutEvent(QFocusEvent* event) {
  // Focus lost for another reason, as to a popup menu or another window, keeps the row.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) set_hover_row(-1);
  update();
}

void RecordsHistoryTable::updateGeometries() {
  QTableWidget::updateGeometries();
  // The header's height can change with its font or style, so the cap follows it at each layout.
  scroll_bar_cap_->setFixedHeight(horizontalHeader()->height());
  verticalScrollBar()->setSingleStep(ROW_HEIGHT / 2);
}

void RecordsHistoryTable::set_hover_row(int row) {
  if (!row_hover_enabled_ || row == hover_row_) return;
  // The braces are evaluated from left to right, giving the old row and then the new one. Going
  // from 2 to 5 repaints just those two strips, and -1 is skipped.
  for (const int changed : {std::exchange(hover_row_, row), row}) {
    if (changed >= 0) viewport()->update(0, rowViewportPosition(changed), viewport()->width(), ROW_HEIGHT);
  }
}

void RecordsHistoryTable::step_to_row(int row) {
  if (rowCount() == 0) return;
  set_hover_row(std::clamp(row, 0, rowCount() - 1));
  scrollTo(model()->index(hover_row_, 0));
}

// A row stays highlighted while its menu is open.
void RecordsHistoryTable::sync_hover_from_cursor() {
  if (QApplication::activePopupWidget()) return;
  const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
  set_hover_row(viewport()->rect().contains(cursor) ? indexAt(cursor).row() : -1);
}

// The advances include 2 spare pixels. With 60 for the header, 80 for the sample and 90 for the
// widest cell, the content is 90 + 28 = 118 and the least 80 + 28 = 108, so the column asks for
// 118 + 12 = 130, times the widening. A set width is a minimum too: 160 stays 160 here, but gives
// way to a content of 170.
ColumnNeeds RecordsHistoryTable::measure_column(int column) const {
  const RecordsColumn& rule = columns_[column];
  const auto advance = [this](const QString& text) { return fontMetrics().horizontalAdvance(text) + 2; };
  int content = advance(rule.header);
  for (int row = 0; row < rowCount(); ++row) {
    const QWidget* widget = cellWidget(row, column);
    content = std::max(content, widget ? widget->sizeHint().width() : advance(item(row, column)->text()));
  }
  content += 2 * CELL_PADDING;
  const int least = std::max(advance(rule.header), advance(rule.sample)) + rule.allowance;
  const double fitted = std::nearbyint(std::max(least, content + CONTENT_MARGIN) * rule.widening);
  return {rule.width > 0 ? std::max(rule.width, content) : static_cast<int>(fitted), content};
}

void RecordsHistoryTable::fit_columns() {
  const int available = viewport()->width();
  // Weights count only when there is one for each column; otherwise the measured needs decide. A
  // resize can come before the first fill(), while needs_ is still empty.
  const std::vector<int> widths = std::ssize(column_flex_) == columnCount()
                                      ? widths_by_weight(column_flex_, available)
                                      : widths_beside_document(needs_, available);
  for (int column = 0; column < std::ssize(widths); ++column) setColumnWidth(column, widths[column]);
}

}  // namespace velmora::gui
