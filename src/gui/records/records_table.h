#pragma once

#include <QTableWidget>
#include <vector>

#include "gui/records/column_fitting.h"

namespace velmora::gui {

struct RecordsColumn {
  QString header;
  Qt::AlignmentFlag alignment = Qt::AlignLeft;
  int width = 0;  // without one, it is fitted to what it holds, and to `sample` with `allowance` around it
  QString sample;
  int allowance = 28;
  double widening = 1;
};

// The table of both records pages: the document in the first column, and a button in the last. One whole row
// at a time is highlighted, by the pointer or by the arrow keys.
class RecordsHistoryTable : public QTableWidget {
  Q_OBJECT

public:
  explicit RecordsHistoryTable(std::vector<RecordsColumn> columns, QWidget* parent = nullptr);

  // Replaces all rows. `fill_row` makes each of them with the put functions.
  void fill(int rows, const std::function<void(int row)>& fill_row);
  QTableWidgetItem* put_text(int row, int column, const QString& text, bool muted = true);
  // The widget only shows; the pointer acts on the row beneath it.
  void put_widget(int row, int column, QWidget* widget, const QString& tool_tip = {});
  // The button activates its row.
  void put_action(int row, const QString& text);

  // While it is off, no row is highlighted or activated.
  void set_row_hover_enabled(bool enabled, const QColor& color = {});
  // -1 for none.
  int hover_row() const { return hover_row_; }
  const QColor& hover_color() const { return hover_color_; }

  // One weight for each column, by which they then share the width whatever they hold.
  void set_column_flex(std::vector<int> weights);

signals:
  // By a click, of which a double click counts as one, or by Enter or Space.
  void rowActivated(int row);
  // By the right button, the Menu key or Shift+F10.
  void rowMenuRequested(int row, const QPoint& global_position);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void updateGeometries() override;

private:
  void set_hover_row(int row);
  void step_to_row(int row);
  void sync_hover_from_cursor();
  ColumnNeeds measure_column(int column) const;
  void fit_columns();

  std::vector<RecordsColumn> columns_;
  std::vector<ColumnNeeds> needs_;  // of all columns but the first
  std::vector<int> column_flex_;
  QIcon eye_;
  QWidget* scroll_bar_cap_;
  QColor hover_color_;
  int hover_row_ = -1;
  bool row_hover_enabled_ = false;
  bool click_begun_ = false;
};

}  // namespace velmora::gui
