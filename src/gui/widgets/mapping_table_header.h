#pragma once

#include <QHeaderView>

#include "gui/theme/tint_catalog.h"

namespace velmora::gui {

enum MappingColumn { TypeColumn, OriginalColumn, ArrowColumn, MaskedColumn, CountColumn, MappingColumnCount };

// The mapping table's horizontal header. It has no lines between its sections, and paints the section of the
// placeholders itself, so that its label lines up with the cells below.
class MappingTableHeaderView : public QHeaderView {
  Q_OBJECT

public:
  explicit MappingTableHeaderView(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

  // An id that is not one of the selectable appearances is ignored.
  void set_appearance_mode_id(const QString& mode_id);

protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical_index) const override;

private:
  QColor section_fill_color() const;
  void paint_masked_section(QPainter* painter, const QRect& rect) const;

  QString appearance_mode_id_ = DEFAULT_APPEARANCE_MODE_ID;
};

}  // namespace velmora::gui
