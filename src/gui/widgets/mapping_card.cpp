/*
 * Holds all the rows and puts the current page of them in a table. set_rows() updates the summary,
 * then the pager, then the table, since show_page() reads the page and its size from the pager. A
 * change in the pager only runs show_page() again on the rows already held.
 */
#include "gui/widgets/mapping_card.h"

#include "gui/widgets/controls.h"
#include "gui/widgets/substitution_grid.h"

namespace velmora::gui {

MappingCard::MappingCard()
    : summary_(make_label({}, "cardHint")), table_(create_mapping_table()), pager_(new PageStepperBar) {
  QBoxLayout* column = make_card(this);
  QBoxLayout* heading = make_card_heading("table", "脱敏映射表");
  heading->addWidget(summary_);
  column->addLayout(heading);
  column->addWidget(table_);
  column->addWidget(pager_);
  connect(pager_, &PageStepperBar::changed, this, &MappingCard::show_page);
  hide();
}

void MappingCard::set_rows(MappingDisplayRows rows) {
  rows_ = std::move(rows);
  const HitStats stats = vadedar_hit_stats(rows_);
  summary_->setText(QString("%1 类字段 · %2 处敏感信息").arg(stats.field_types).arg(stats.hits));
  pager_->set_total(static_cast<int>(rows_.size()), true);
  pager_->setVisible(std::ssize(rows_) > PAGE_SIZE_OPTIONS.front());
  // Called directly, as new rows must be drawn even if the page and its size stay the same.
  show_page();
  setVisible(!rows_.empty());
}

void MappingCard::refresh_theme() {
  pager_->refresh_theme();
  show_page();
}

void MappingCard::show_page() {
  populate_mapping_table(table_, slice_for_page(rows_, pager_->page(), pager_->page_size()).first,
                         get_active_mode().mode_id);
  // The height is fitted to the rows just filled in, so this comes after the fill.
  sync_mapping_table_height(table_, std::nullopt);
}

}  // namespace velmora::gui
