// What the two records pages share: search, paging, the empty state, the row menu, deletion and the side
// sheet. The database is only ever touched in the background, so a locked one does not hold up the window.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QStackedWidget>

#include "gui/records/background_queue.h"
#include "gui/records/empty_state.h"
#include "gui/records/filter_bar.h"
#include "gui/records/records_table.h"
#include "gui/records/side_sheet.h"
#include "gui/widgets/page_stepper.h"

namespace velmora::gui {

struct RecordsPanelOptions {
  std::optional<Path> history_path;  // without one the page stays empty
  // Deletes the record with that id, off the GUI thread; false when it could not. Without it no row offers
  // that.
  std::function<bool(const std::string&)> on_delete;
  std::function<QWidget*()> drawer_host_provider;
  bool show_filter_bar = true;
  QLineEdit* search_edit = nullptr;  // the owner's box, for a page without a filter bar
};

// Entering the page starts it afresh, and leaving it closes its sheet.
class RecordsPanel : public QWidget {
  Q_OBJECT

public:
  // Returns at once; reloaded() follows, unless a later call overtakes this one.
  void reload(bool reset_page = false);
  // Clears the search and the filter, and reloads the first page.
  void reset_search_state();
  void refresh_theme();

  // Without a provider, or when it gives null, the sheet lies over the nearest ancestor that is named "root",
  // "mainContentColumn" or "mainPageStack", else over the window.
  void set_drawer_host_provider(std::function<QWidget*()> provider);
  void close_side_sheet();

signals:
  void reloaded();

protected:
  struct Kind {
    QString list_name;
    std::vector<RecordsColumn> columns;
    QString empty_hint;
    QString record_noun;
    QString deletion_note;
  };
  struct PageRequest {
    Path path;
    int page = 1;
    int page_size = 0;
    std::string search;
  };
  struct Listing {
    int scope_total = 0;    // of all the page's records
    int matched_total = 0;  // of those that pass the search and the filter
    struct Row {
      std::function<void(int row)> fill;
      std::function<void()> open;
      std::function<void(QMenu&)> fill_menu;
    };
    std::vector<Row> rows;
  };
  using BodyMaker = std::function<QWidget*()>;
  struct Sheet {
    QString title;
    QString subtitle;
    GlyphLabel::Source icon;
    QString loading_text;
    std::function<BodyMaker()> load;  // runs in the background
    QString download_text;            // no button without one
    QString download_refusal;         // the tool tip of a button that is disabled
    std::function<void()> download;
  };

  // Takes `filter_bar` over, which is null when the options ask for none.
  RecordsPanel(Kind kind, RecordsPanelOptions options, RecordsFilterBar* filter_bar, QWidget* parent);

  // The work that reads one page. It runs in the background, and so must not touch this object.
  virtual std::function<Listing()> page_reader(const PageRequest& request) = 0;

  RecordsHistoryTable* table() const { return table_; }
  RecordsFilterBar* filter_bar() const { return filter_bar_; }
  void open_sheet(const Sheet& sheet);
  void add_delete_action(QMenu& menu, const records::RecordStamp& record, const QString& source_name);

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void add_search(QBoxLayout* column);
  void show_listing(Listing listing);
  void populate_table();
  void open_row_menu(int row, const QPoint& position);
  void delete_record(const records::RecordStamp& record, const QString& source_name);
  QWidget* resolve_drawer_host();
  void ensure_side_sheet(QWidget* host);

  Kind kind_;
  RecordsPanelOptions options_;
  RecordsFilterBar* filter_bar_;
  QPointer<QLineEdit> search_edit_;
  RecordsHistoryTable* table_;
  RecordsEmptyState* empty_state_;
  QStackedWidget* table_stack_;
  PageStepperBar* pager_;
  std::vector<Listing::Row> rows_;
  QPointer<SideSheet> side_sheet_;  // its host owns it
  BodyMaker sheet_body_;
  BackgroundQueue listings_;
  BackgroundQueue sheet_loads_;
  BackgroundQueue deletions_;
};

}  // namespace velmora::gui
