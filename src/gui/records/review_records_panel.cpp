/*
 * Fills the shared records page with contract reviews and opens or exports a single one.
 * page_reader() copies what it needs on the GUI thread and returns the work that queries the
 * database in the background. That work hands back rows made of callbacks, each with its own copy
 * of the record, which later fill the table, open the sheet or build the menu. The sheet splits
 * its work the same way: reading happens in the background, and widgets are made only when the
 * resulting body maker is called.
 */
#include "gui/records/review_records_panel.h"

#include "base/qt_text.h"
#include "doc/review/quote_widening.h"
#include "gui/icons/glyph_atlas.h"
#include "gui/records/record_export.h"
#include "gui/records/record_texts.h"
#include "gui/records/sheet_bodies.h"
#include "gui/widgets/record_dialogs.h"

namespace velmora::gui {
namespace {

// The order must match COLUMNS. The last column has no name here, as put_action() finds it by
// itself.
enum Column { Document, Number, Choices, Time, Risks, Duration };

// The widths are minimums: the table widens a column whose content needs more.
const std::vector<RecordsColumn> COLUMNS{
    {.header = "文档"},
    {.header = "记录编号", .width = 160},
    {.header = "模式/风格", .width = 240},
    {.header = "审核时间", .width = 156},
    {.header = "风险分布", .width = 160},
    {.header = "耗时", .alignment = Qt::AlignRight, .width = 144},
    {.header = "操作", .alignment = Qt::AlignRight, .width = 147},
};

// The key is captured by value, since the source is called after this function has returned.
GlyphLabel::Source review_chip(const QString& icon_key) {
  return [icon_key](const TintMode&) { return nav_chip_icon(icon_key, 5, RECORD_CHIP_SIZE); };
}

RiskCounts risk_counts(const records::ReviewHistoryRecord& record) {
  return {record.risk_high, record.risk_mid, record.risk_low};
}

// Empty for a record that names none.
Path output_of(const records::ReviewHistoryRecord& record) {
  // Trimming makes a stored path of nothing but blanks count as none, which both the download
  // button and export_record() go by.
  return path_from_qstring(path_to_qstring(record.output_path.value_or(Path())).trimmed());
}

QWidget* make_choices_cell(const records::ReviewHistoryRecord& record) {
  const QString style = review_record_style_title(record);
  const QString stance = stored_text(record.review_party_title);
  QWidgetList labels{make_mode_badge(review_record_mode_title(record))};
  // The mode badge is there for each record; style and stance are left out when the record has
  // none, so the cell holds one to three labels.
  if (style != NO_VALUE) labels << make_style_badge(style);
  if (!stance.isEmpty()) labels << make_stance_label(stance);
  return make_packed_cell(labels);
}

// A quote from a PDF often ends with its line. It stays as it is when the file cannot be read.
review::ReviewIssues expand_pdf_opinion_quotes(const Path& output, review::ReviewIssues opinions) {
  // Without opinions the file is not read at all, and other formats keep their quotes as stored.
  if (opinions.empty() || vadedar_export_file_filter(output).extension != ".pdf") return opinions;
  try {
    return review::expand_issue_quotes_with_blocks(opinions,
                                                   review::extract_portable_pages(read_file(output)));
  } catch (const Error&) {
    return opinions;
  }
}

}  // namespace

ReviewRecordsPanel::ReviewRecordsPanel(const RecordsPanelOptions& options, QWidget* parent)
    : RecordsPanel({"review", COLUMNS, "完成审核后会显示在这里", "审核记录",
                    "仅删除本地历史记录，不会删除磁盘上的批注 Word 文件。"},
                   options, options.show_filter_bar ? new ReviewRecordsFilterBar : nullptr, parent) {
  // Started here and not in the base constructor, where page_reader() would still be pure virtual.
  reload(true);
}

std::function<RecordsPanel::Listing()> ReviewRecordsPanel::page_reader(const PageRequest& request) {
  // The cast holds because the constructor passes either this kind of bar or null. Without a bar
  // the style filter is empty.
  const auto* bar = static_cast<const ReviewRecordsFilterBar*>(filter_bar());
  const records::ReviewQuery query{request.page, request.page_size, request.search,
                                   bar ? bar->style_filter_id() : ""};
  // The filter has been read by now, so the background work uses only its copies. It passes `this`
  // on to the row callbacks but does not touch the panel itself.
  return [this, path = request.path, query] {
    const auto page = records::query_review_records(path, query);
    Listing listing{records::count_review_records(path), page.total};
    for (const Record& record : page.records) {
      listing.rows.push_back({[=, this](int row) { fill_row(row, record); },
                              [=, this] { open_opinions_drawer(path, record); },
                              [=, this](QMenu& menu) { fill_menu(menu, path, record); }});
    }
    return listing;
  };
}

// The number shown is the public one; the record's own id goes along as item data.
void ReviewRecordsPanel::fill_row(int row, const Record& record) {
  const QString name = QString::fromStdString(record.source_name);
  table()->put_widget(row, Document, make_doc_cell(name, NO_VALUE, review_chip("file_text")), name);
  table()
      ->put_text(row, Number, stored_text(records::review_public_id(record)))
      ->setData(Qt::UserRole, QString::fromStdString(record.id));
  table()->put_widget(row, Choices, make_choices_cell(record));
  table()->put_text(row, Time, record_time_label(record.ts));
  table()->put_widget(row, Risks, make_risk_pills(risk_counts(record)));
  table()->put_text(row, Duration, record_duration_label(record.duration));
  table()->put_action(row, "查看意见");
}

void ReviewRecordsPanel::fill_menu(QMenu& menu, const Path& history_path, const Record& record) {
  menu.addAction("查看意见", this, [=, this] { open_opinions_drawer(history_path, record); });
  menu.addAction("下载批注文档", this, [=, this] { export_record(record); });
  add_delete_action(menu, record, QString::fromStdString(record.source_name));
}

void ReviewRecordsPanel::open_opinions_drawer(const Path& history_path, const Record& record) {
  const auto load = [history_path, record]() -> BodyMaker {
    // These captures are evaluated when load runs, so the database and the PDF are read in the
    // background. The inner function makes widgets and must be left to the GUI thread. The counts
    // are those stored with the record, not a tally of the opinions.
    return [counts = risk_counts(record),
            opinions = expand_pdf_opinion_quotes(
                output_of(record), records::load_review_record_issues(history_path, record.id))] {
      return build_review_opinions_content(counts, opinions);
    };
  };
  // Only a missing path disables the button beforehand. Whether the file still exists is checked
  // on the click, as it may vanish while the sheet is open.
  open_sheet({.title = record.source_name.empty() ? "审阅意见" : QString::fromStdString(record.source_name),
              .subtitle = review_drawer_subtitle(record),
              .icon = review_chip("clipboard_check"),
              .loading_text = "加载审阅意见…",
              .load = load,
              .download_text = "下载批注文档",
              .download_refusal = output_of(record).empty() ? "该记录无可导出的批注文件" : "",
              .download = [this, record] { export_record(record); }});
}

void ReviewRecordsPanel::export_record(const Record& record) {
  const Path output = output_of(record);
  if (output.empty()) return schedule_records_ack(this, "提示", "该记录未关联已保存的批注文件。");
  if (!is_file(output)) {
    return schedule_records_ack(
        this, "文件不可用", "批注文件已不存在或已被删除、移动，无法从原路径导出。\n请重新执行审核并保存。");
  }
  // Comes after both checks, so that a refusal leaves the sheet open.
  close_side_sheet();
  export_output_copy(this, "导出批注文件", output);
}

}  // namespace velmora::gui
