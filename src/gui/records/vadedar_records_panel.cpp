/*
 * Reads a page of masking jobs from the history and turns each into a table row with its actions.
 * The function that page_reader() returns runs the query and wraps each record in a shared,
 * constant Job, which the row, its menu and the drawer then hold together. Reading is kept apart
 * from making widgets: fill_row() and the body maker of the drawer work on data that has already
 * been gathered. Exports start from the menu or the drawer, and both check through export_record()
 * that the output file is still there.
 */
#include "gui/records/vadedar_records_panel.h"

#include <QMessageBox>

#include "gui/icons/glyph_atlas.h"
#include "gui/records/mapping_preview_dialog.h"
#include "gui/records/record_export.h"
#include "gui/records/record_texts.h"
#include "gui/records/sheet_bodies.h"
#include "gui/widgets/record_dialogs.h"

namespace velmora::gui {
namespace {

// The order must match COLUMNS, since these values index the table. The last column there has no
// name here, because put_action() takes no column.
enum Column { Document, Number, Time, Fields, Duration, Status };

const std::vector<RecordsColumn> COLUMNS{
    {.header = "文档"},
    {.header = "记录编号", .sample = "R-20260818-001"},
    {.header = "脱敏时间", .sample = "2026-08-18 23:59"},
    {.header = "敏感字段", .alignment = Qt::AlignRight, .sample = "99 类 / 999 处"},
    {.header = "耗时", .alignment = Qt::AlignRight, .sample = "—"},
    {.header = "状态", .sample = "已完成", .allowance = 56, .widening = 1.25},
    {.header = "操作", .alignment = Qt::AlignRight, .sample = "查看映射", .allowance = 36, .widening = 1.25},
};

GlyphLabel::Source kind_chip(records::JobKind kind) {
  // Only the key is fixed here. The colour comes from the mode that is passed in at each call, so
  // the icon can follow a change of mode.
  return [key = is_document_vadedar_kind(kind) ? "file_scan" : "type"](const TintMode& mode) {
    return nav_themed_chip_icon(key, mode.primary, RECORD_CHIP_SIZE);
  };
}

QString download_label(const records::VadedarHistoryRecord& record) {
  return is_document_vadedar_kind(record.kind) ? "下载脱敏文档" : "下载脱敏文本";
}

QString mapping_title(const records::VadedarHistoryRecord& record) {
  return record.source_name.empty() ? "占位符映射" : QString::fromStdString(record.source_name);
}

}  // namespace

VadedarRecordsPanel::VadedarRecordsPanel(const RecordsPanelOptions& options, records::KindScope scope,
                                         QWidget* parent)
    : RecordsPanel({"vadedar", COLUMNS, "完成脱敏后会显示在这里", "脱敏记录",
                    "仅删除本地历史记录及其映射，不会删除磁盘上的脱敏文件。"},
                   options,
                   options.show_filter_bar
                       ? new VadedarRecordsFilterBar(nullptr, scope == records::KindScope::All)
                       : nullptr,
                   parent),
      scope_(scope) {
  // This has to come after the base and scope_ are ready: page_reader() is virtual and reads
  // scope_, and a call from the base's constructor would not reach this class.
  reload(true);
}

VadedarRecordsPanel::SharedJob VadedarRecordsPanel::describe(const Path& history_path,
                                                             records::VadedarHistoryRecord record) {
  // Mapping and file size are worked out while `record` is still whole, since it is moved into the
  // Job below.
  MappingDisplayRows mapping = mapping_rows_for_record(record);
  const QString file_size = file_size_label(record.output_path);
  return std::make_shared<const Job>(Job{history_path, std::move(record), std::move(mapping), file_size});
}

std::function<RecordsPanel::Listing()> VadedarRecordsPanel::page_reader(const PageRequest& request) {
  // The cast holds because the constructor passes the base either this type of bar or null.
  // Without a bar the type filter falls back to All.
  const auto* bar = static_cast<const VadedarRecordsFilterBar*>(filter_bar());
  const records::JobQuery query{request.page, request.page_size, request.search,
                                bar ? bar->type_filter_kind() : records::KindScope::All, scope_};
  // The filter and the request are copied into `query` beforehand, so the returned function reads
  // no widgets while it queries.
  return [this, path = request.path, query] {
    auto page = records::query_vadedar_records(path, query);
    // The first count is given only the base kind, so neither the search nor the page affects it;
    // page.total comes from the full query.
    Listing listing{records::count_vadedar_records(path, query.base_kind), page.total};
    for (records::VadedarHistoryRecord& record : page.records) {
      const SharedJob job = describe(path, std::move(record));
      // The row number arrives when the row is filled. All three closures share one Job, which
      // lives as long as any of them.
      listing.rows.push_back({[this, job](int row) { fill_row(row, *job); },
                              [this, job] { open_mapping_drawer(job); },
                              [this, job](QMenu& menu) { fill_menu(menu, job); }});
    }
    return listing;
  };
}

void VadedarRecordsPanel::fill_row(int row, const Job& job) {
  const records::VadedarHistoryRecord& record = job.record;
  const QString name = QString::fromStdString(record.source_name);
  const HitStats stats = vadedar_hit_stats(job.mapping);
  table()->put_widget(row, Document, make_doc_cell(name, job.file_size, kind_chip(record.kind)), name);
  // The cell shows the public id, while the id that finds the record in the store travels along as
  // user data.
  table()
      ->put_text(row, Number, stored_text(records::vadedar_public_id(record)))
      ->setData(Qt::UserRole, QString::fromStdString(record.id));
  table()->put_text(row, Time, record_time_label(record.ts));
  // A job with 3 kinds of field and 12 hits reads "3 类 / 12 处".
  table()->put_text(row, Fields, QString("%1 类 / %2 处").arg(stats.field_types).arg(stats.hits), false);
  table()->put_text(row, Duration, record_duration_label(record.duration));
  table()->put_widget(row, Status, make_packed_cell({make_status_pill("已完成")}, "recordsStatusCell"));
  table()->put_action(row, "查看映射");
}

void VadedarRecordsPanel::fill_menu(QMenu& menu, const SharedJob& job) {
  const QString name = QString::fromStdString(job->record.source_name);
  const auto preview = [this, job] {
    auto* dialog =
        new MappingPreviewDialog(this, mapping_title(job->record), mapping_entries_for_record(job->record));
    // show() returns at once, so the dialog has to outlive this closure and deletes itself when it
    // is closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
  };
  menu.addAction("查看映射", this, [this, job] { open_mapping_drawer(job); });
  // Preview and report are greyed out without a mapping. The drawer's entry stays enabled, because
  // open_mapping_drawer() answers that case with a message.
  menu.addAction("预览映射表", this, preview)->setEnabled(!job->mapping.empty());
  menu.addSeparator();
  menu.addAction(download_label(job->record), this, [this, job] { export_record(job->record); });
  menu.addAction("导出映射报告", this, [this, job, name] { export_mapping_report(this, name, job->mapping); })
      ->setEnabled(!job->mapping.empty());
  add_delete_action(menu, job->record, name);
}

void VadedarRecordsPanel::open_mapping_drawer(const SharedJob& job) {
  const records::VadedarHistoryRecord& record = job->record;
  if (job->mapping.empty()) {
    QMessageBox::information(this, "提示", "该记录没有占位映射数据。");
    return;
  }
  // Works in two steps: the outer function reads the record again and describes it afresh, the
  // inner one builds the widgets from the result. If the record has gone from the store since it
  // was listed, the listed copy is used. Neither captures the panel, only data.
  const auto load = [job]() -> BodyMaker {
    const auto stored = records::get_vadedar_record_by_id(job->history_path, job->record.id);
    return [fresh = describe(job->history_path, stored.value_or(job->record))] {
      return build_mapping_drawer_content(fresh->mapping, fresh->file_size);
    };
  };
  const QStringList facts{vadedar_record_kind_label(record.kind), record_time_label(record.ts),
                          stored_text(records::vadedar_public_id(record))};
  // A missing output file changes two fields below: the refusal, and, for a text job only, the
  // label. A document job keeps its usual label.
  const bool missing = document_output_file_missing(record);
  open_sheet(
      {.title = mapping_title(record),
       .subtitle = facts.join(" · "),
       .icon = kind_chip(record.kind),
       .loading_text = "加载映射…",
       .load = load,
       .download_text = missing && !is_document_vadedar_kind(record.kind) ? "" : download_label(record),
       .download_refusal = missing ? "该记录无可下载的脱敏成果文件" : "",
       .download = [this, job] { export_record(job->record); }});
}

void VadedarRecordsPanel::export_record(const records::VadedarHistoryRecord& record) {
  // Checked again at the click, since the file may have gone after the row was listed, and the
  // menu entry is never greyed out.
  if (document_output_file_missing(record)) {
    return schedule_records_ack(
        this, "成果文件不可用",
        "脱敏成果文件已不存在或已被删除、移动，无法下载。\n请重新执行脱敏并保存成果。");
  }
  // A copy, taken before the sheet closes: `record` may live in a Job that is held by the sheet's
  // own download closure. Nothing after the close may touch `record`.
  const Path output = *record.output_path;
  close_side_sheet();
  // The title goes by the extension of the export filter, not by the kind of job as
  // download_label() does.
  export_output_copy(
      this, vadedar_export_file_filter(output).extension == ".txt" ? "下载脱敏文本" : "下载脱敏文档", output);
}

}  // namespace velmora::gui
