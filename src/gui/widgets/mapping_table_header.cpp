/*
 * Draws the mapping table's header section by section. The masked column is filled and lettered
 * here, the others are left to QHeaderView, and then each section gets the same edge strips and
 * bottom line on top. Colours are looked up from the stored mode id at each paint, so a new mode
 * needs no more than a repaint of the viewport.
 */
#include "gui/widgets/mapping_table_header.h"

#include <QPainter>

#include "gui/theme/spacing_scale.h"
#include "gui/theme/typeface.h"

namespace velmora::gui {
namespace {

constexpr int EDGE_STRIP_WIDTH = 3;
constexpr int MASKED_LABEL_INSET = MAPPING_TABLE_CELL_PAD_X + 5;

}  // namespace

void MappingTableHeaderView::set_appearance_mode_id(const QString& mode_id) {
  // A selectable id is one that resolves to itself.
  if (resolve_accent_mode_id(mode_id) != mode_id) return;
  appearance_mode_id_ = mode_id;
  viewport()->update();
}

void MappingTableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logical_index) const {
  painter->save();
  if (logical_index == MaskedColumn) {
    paint_masked_section(painter, rect);
  } else {
    QHeaderView::paintSection(painter, rect, logical_index);
  }
  painter->restore();

  // The strips cover whatever separator the style drew. The bottom line comes last, so that it is unbroken.
  for (const int left : {rect.left(), rect.right() + 1 - EDGE_STRIP_WIDTH}) {
    painter->fillRect(left, rect.top(), EDGE_STRIP_WIDTH, rect.height(), section_fill_color());
  }
  painter->fillRect(rect.left(), rect.bottom(), rect.width(), 1,
                    QColor(get_mode(appearance_mode_id_).input_border));
}

QColor MappingTableHeaderView::section_fill_color() const {
  const TintMode& mode = get_mode(appearance_mode_id_);
  const QColor muted(mode.is_light ? WEB_PAPER_SURFACES.muted_bg : mode.settings_bg);
  const QColor settings(mode.settings_bg);
  const auto mix = [&](int (QColor::*channel)() const) {
    // Weighted per channel, 0.6 to 0.4: a red of 200 in muted and 100 in settings gives 160.
    return qRound(0.6 * (muted.*channel)() + 0.4 * (settings.*channel)());
  };
  return {mix(&QColor::red), mix(&QColor::green), mix(&QColor::blue)};
}

void MappingTableHeaderView::paint_masked_section(QPainter* painter, const QRect& rect) const {
  painter->fillRect(rect, section_fill_color());
  const QRect label_rect = rect.adjusted(MASKED_LABEL_INSET, 0, -MAPPING_TABLE_CELL_PAD_X, 0);
  // A section narrower than its two insets keeps its fill but gets no text.
  if (model() == nullptr || label_rect.isEmpty()) return;
  painter->setPen(QColor(get_mode(appearance_mode_id_).text_muted));
  painter->setFont(make_app_font(12, QFont::DemiBold));
  painter->drawText(label_rect, Qt::AlignLeft | Qt::AlignVCenter,
                    model()->headerData(MaskedColumn, Qt::Horizontal).toString());
}

}  // namespace velmora::gui
