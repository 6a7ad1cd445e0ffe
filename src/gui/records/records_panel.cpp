/*
 * Runs a records page: a search, a table or a message in its place, a pager and a side sheet for
 * one record. A change of search, filter or page ends in reload, whose query hands its listing to
 * show_listing, which replaces rows_, the counts and the table. Clicks and row menus act through
 * the functions stored in rows_. Listings, sheet contents and deletions run in separate queues,
 * and a new listing or sheet first abandons the earlier one, so that a late result does not
 * overwrite a newer one.
 */
#include "gui/records/records_panel.h"

#include <QShowEvent>

#include "gui/records/record_texts.h"
#include "gui/records/sheet_bodies.h"
#include "gui/theme/spacing_scale.h"
#include "gui/widgets/record_dialogs.h"

namespace velmora::gui {
namespace {

constexpr int FOOTER_BUTTON_HEIGHT = 36;
// The nearest ancestor with one of these names carries the side sheet, unless a provider names
// another host.
const QStringList SHEET_HOST_NAMES{"root", "mainContentColumn", "mainPageStack"};

QBoxLayout* records_page_content_layout(QWidget* panel) {
  panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* frame = new QFrame;
  frame->setObjectName("modeStack");
  make_column(panel, 0)->addWidget(frame, 1);
  return make_column(frame, CARD_SPACING, MODE_STACK_INNER_MARGINS);
}

QPushButton* as_footer_button(QPushButton* button, const QString& object_name) {
  button->setObjectName(object_name);
  button->setFixedHeight(FOOTER_BUTTON_HEIGHT);
  return button;
}

}  // namespace

RecordsPanel::RecordsPanel(Kind kind, RecordsPanelOptions options, RecordsFilterBar* filter_bar,
                           QWidget* parent)
    : QWidget(parent),
      kind_(std::move(kind)),
      options_(std::move(options)),
      filter_bar_(filter_bar),
      table_(new RecordsHistoryTable(kind_.columns)),
      empty_state_(new RecordsEmptyState),
      table_stack_(new QStackedWidget),
      pager_(new PageStepperBar) {
  setObjectName("vadedarRecordsPanel");
  table_->setProperty("historyList", kind_.list_name);
  table_->setAccessibleName(kind_.record_noun + "列表");
  table_->set_row_hover_enabled(true, records_row_hover_hex());
  empty_state_->set_message("正在读取记录…");
  table_stack_->addWidget(table_);
  table_stack_->addWidget(empty_state_);
  table_stack_->setCurrentWidget(empty_state_);

  QBoxLayout* column = records_page_content_layout(this);
  add_search(column);
  QBoxLayout* table_block = make_column(nullptr, 4);
  column->addLayout(table_block, 1);
  table_block->addWidget(table_stack_, 1);
  table_block->addWidget(pager_);

  connect(table_, &RecordsHistoryTable::rowActivated, this, [this](int row) {
    // A copy, since the rows may be replaced while it shows a message.
    const std::function<void()> open = rows_.at(row).open;
    open();
  });
  connect(table_, &RecordsHistoryTable::rowMenuRequested, this, &RecordsPanel::open_row_menu);
  connect(pager_, &PageStepperBar::changed, this, [this] {
    table_->scrollToTop();
    // No reset here, or each step of the pager would lead back to the first page.
    reload();
  });
}

void RecordsPanel::add_search(QBoxLayout* column) {
  const auto search = [this] { reload(true); };
  if (filter_bar_) {
    column->addWidget(filter_bar_);
    search_edit_ = filter_bar_->search_edit();
    // The bar reports each keystroke, so this path reloads without the typing pause.
    connect(filter_bar_, &RecordsFilterBar::changed, this, search);
    return;
  }
  // A box handed in through the options stays where its owner put it; only one made here joins
  // this column.
  search_edit_ = options_.search_edit ? options_.search_edit : make_records_search_input();
  if (!options_.search_edit) column->addWidget(search_edit_);
  // The queue dies before the widgets do, and a box that loses the focus as it dies must not start a reload.
  bind_records_search_reload(search_edit_, search, listings_.lifetime());
}

void RecordsPanel::reload(bool reset_page) {
  if (reset_page) {
    // Must come before the query is built, which reads the page from the pager.
    pager_->reset_to_first_page();
    table_->scrollToTop();
  }
  // Without a history path nothing is queried, and an empty listing is shown at once.
  if (!options_.history_path) return show_listing({});
  const QString search = search_edit_ ? search_edit_->text().trimmed() : QString();
  listings_.abandon();
  // Page, page size and text are taken from the widgets here, so the reader works on plain values.
  listings_.run(
      page_reader({*options_.history_path, pager_->page(), pager_->page_size(), search.toStdString()}),
      [this](Listing listing) { show_listing(std::move(listing)); });
}

// The store and the pager both take the last page for one beyond the end, so one query is enough.
void RecordsPanel::show_listing(Listing listing) {
  rows_ = std::move(listing.rows);
  if (filter_bar_) filter_bar_->set_count(listing.scope_total, listing.matched_total);
  pager_->set_total(listing.matched_total);
  // The message is set even when there are rows, and then stays hidden behind the table. With 12
  // records in scope and no match it points to the search; with 0 in scope it says there are none.
  if (listing.scope_total > 0) {
    empty_state_->set_message("没有匹配的记录", "试试调整搜索关键词或筛选条件");
  } else {
    empty_state_->set_message("暂无记录", kind_.empty_hint);
  }
  table_stack_->setCurrentWidget(rows_.empty() ? static_cast<QWidget*>(empty_state_) : table_);
  populate_table();
  emit reloaded();
}

void RecordsPanel::populate_table() {
  table_->fill(static_cast<int>(rows_.size()), [this](int row) { rows_[row].fill(row); });
}

void RecordsPanel::reset_search_state() {
  if (search_edit_) {
    // Silences whichever object would pass the clearing on to reload: the bar, or the box itself.
    // The one reload below then covers both resets.
    const QSignalBlocker silence(filter_bar_ ? static_cast<QObject*>(filter_bar_) : search_edit_.data());
    search_edit_->clear();
  }
  if (filter_bar_) filter_bar_->reset_selector();
  reload(true);
}

void RecordsPanel::refresh_theme() {
  if (search_edit_) muted_field_palette(search_edit_);
  table_->set_row_hover_enabled(true, records_row_hover_hex());
  pager_->refresh_theme();
  // Fills the cells again from the rows at hand, without a query.
  populate_table();
  if (side_sheet_ && sheet_body_) side_sheet_->set_content(sheet_body_());
}

void RecordsPanel::showEvent(QShowEvent* event) {
  // Spontaneous events come from the window system, as when a minimised window returns, and must
  // not wipe the search.
  if (!event->spontaneous()) reset_search_state();
}

void RecordsPanel::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) close_side_sheet();
}

void RecordsPanel::open_row_menu(int row, const QPoint& position) {
  auto* menu = new QMenu(this);
  menu->setObjectName("recordsRowMenu");
  // The popup call returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  rows_.at(row).fill_menu(*menu);
  menu->popup(position);
}

void RecordsPanel::add_delete_action(QMenu& menu, const records::RecordStamp& record,
                                     const QString& source_name) {
  if (!options_.on_delete) return;
  menu.addSeparator();
  // The action fires after this call has returned, so it holds copies of the record and the name.
  menu.addAction("删除记录", this, [=, this] { delete_record(record, source_name); });
}

void RecordsPanel::delete_record(const records::RecordStamp& record, const QString& source_name) {
  if (!confirm_delete_record(this, kind_.record_noun, source_name, record_time_label(record.ts, true),
                             kind_.deletion_note)) {
    return;
  }
  close_side_sheet();
  // The job gets its own copies of the callback and the id and does not touch the panel.
  deletions_.run([on_delete = options_.on_delete, id = record.id] { return on_delete(id); },
                 [this](bool deleted) {
                   if (deleted) return reload();
                   schedule_records_ack(this, "删除失败",
                                        "该记录未能删除：历史记录正被占用或无法写入。\n请稍后重试。");
                 });
}

void RecordsPanel::set_drawer_host_provider(std::function<QWidget*()> provider) {
  options_.drawer_host_provider = std::move(provider);
}

QWidget* RecordsPanel::resolve_drawer_host() {
  if (QWidget* provided = options_.drawer_host_provider ? options_.drawer_host_provider() : nullptr) {
    return provided;
  }
  // Starts at the panel itself and climbs, so the innermost match wins; without one the whole
  // window is the host.
  for (QWidget* widget = this; widget; widget = widget->parentWidget()) {
    if (SHEET_HOST_NAMES.contains(widget->objectName())) return widget;
  }
  return window();
}

void RecordsPanel::ensure_side_sheet(QWidget* host) {
  // One sheet is reused for as long as its host stays the same; for another host the old sheet is
  // closed and a new one made.
  if (side_sheet_ && side_sheet_->parentWidget() == host) return;
  if (side_sheet_) {
    close_side_sheet();
    side_sheet_->deleteLater();
  }
  side_sheet_ = new SideSheet(host);
  connect(side_sheet_, &SideSheet::closed, this, [this] {
    // A body that loads after the closing must not appear in the next sheet.
    sheet_loads_.abandon();
    sheet_body_ = {};
  });
}

void RecordsPanel::open_sheet(const Sheet& sheet) {
  QWidget* host = resolve_drawer_host();
  ensure_side_sheet(host);
  QPushButton* close = as_footer_button(new ActionButton("关闭", {}), "wordSecondaryBtn");
  connect(close, &QPushButton::clicked, this, &RecordsPanel::close_side_sheet);
  QWidgetList buttons{close};
  if (!sheet.download_text.isEmpty()) {
    QPushButton* download = as_footer_button(
        new ActionButton(sheet.download_text, "download", ButtonVariant::Primary), "primaryAction");
    // An empty refusal enables the button; any other text disables it and explains why as its tool
    // tip.
    download->setEnabled(sheet.download_refusal.isEmpty());
    download->setToolTip(sheet.download_refusal);
    connect(download, &QPushButton::clicked, this, sheet.download);
    buttons << download;
  }
  side_sheet_->set_header(sheet.title, sheet.subtitle, sheet.icon);
  side_sheet_->set_content(make_sheet_message(sheet.loading_text));
  side_sheet_->set_footer_buttons(buttons);
  side_sheet_->open_over(host);

  // The maker of the previous record has to go before the new load, or a theme change in between
  // would put the old body into this sheet.
  sheet_body_ = {};
  sheet_loads_.abandon();
  sheet_loads_.run(sheet.load, [this](BodyMaker body) {
    // The load delivers a maker and not a widget, so the body is built here and can be built again
    // by refresh_theme. An empty maker leads to the message that the record cannot be read.
    sheet_body_ = std::move(body);
    if (side_sheet_)
      side_sheet_->set_content(sheet_body_ ? sheet_body_() : make_sheet_message("无法读取该记录。"));
  });
}

void RecordsPanel::close_side_sheet() {
  if (side_sheet_) side_sheet_->close_drawer(false);
}

}  // namespace velmora::gui
