/*
 * Stores masking jobs and turns their rows back into records, while JournalTable does the
 * numbering, paging and transactions. append_record first settles the masked text, from which the
 * mapping rows are built, and then fills in the stamp and a possible export file while the table
 * is making the row. Listing and counting share vadedar_kind_sql, so both read a scope alike.
 */
#include "records/job_journal.h"

#include <array>

#include "core/dir_layout.h"
#include "records/output_text.h"

namespace velmora::records {
namespace {

// These nine columns are in the order of the values in vadedar_to_row, and the two must change
// together.
constexpr JournalTable JOBS{
    "vadedar_records", "R-",
    "id, ts, kind, source_name, output_path, language, mapping_json, public_id, duration"};
constexpr std::array<std::string_view, 2> SEARCH_COLUMNS{"source_name", "public_id"};
// Indexed by JobKind, so the names must stay in the order of the enumerators.
constexpr std::array<std::string_view, 3> KIND_NAMES{"word", "pdf", "text"};

// The braces fill the record by position: the stamp of the base first, then the members as they
// are declared.
VadedarHistoryRecord row_to_vadedar(const Row& row) {
  return {read_stamp(row),         job_kind_from_name(row.text("kind")),
          row.text("source_name"), read_output_path(row),
          row.text("language"),    mapping_from_json(row.text("mapping_json")),
          row.text("duration")};
}

SqlValues vadedar_to_row(const VadedarHistoryRecord& record) {
  return {record.id,
          record.ts,
          std::string(job_kind_name(record.kind)),
          record.source_name,
          output_path_value(record.output_path),
          record.language,
          mapping_to_json(record.mapping),
          record.public_id,
          record.duration};
}

SqlCondition vadedar_kind_sql(KindScope scope) {
  if (scope == KindScope::Word) return {"kind IN ('word', 'pdf')"};
  if (scope == KindScope::Text) return {"kind = 'text'"};
  return {};
}

// A path of nothing but whitespace counts as blank too.
bool is_blank(const std::optional<Path>& path) {
  return !path || trim(from_utf8(path_to_utf8(*path))).empty();
}

// The record is worth keeping even without its export.
std::optional<Path> export_text(const std::string& public_id, TextView text) {
  try {
    const Path file = allocate_export_path(text_exports_dir(), path_from_utf8(public_id + ".txt"));
    write_file_atomically(file, to_utf8(with_line_ends(text, NATIVE_LINE_END)), Access::OwnerOnly);
    return file;
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

std::string_view job_kind_name(JobKind kind) {
  return KIND_NAMES[static_cast<std::size_t>(kind)];
}

JobKind job_kind_from_name(std::string_view name) {
  // Trimming and lowering come first, so " PDF " is found at position 1 and gives JobKind::Pdf.
  const auto* found = std::ranges::find(KIND_NAMES, to_utf8(to_lower(trim(from_utf8(name)))));
  return found == KIND_NAMES.end() ? JobKind::Text : static_cast<JobKind>(found - KIND_NAMES.begin());
}

VadedarHistoryRecord append_record(const Path& path, FinishedJob job) {
  // Has to precede the record, because mapping_rows_for_storage takes this text. With neither a
  // text nor an output path it gets an empty one.
  if (!job.result_text && job.output_path) job.result_text = plain_text_from_vadedar_output(*job.output_path);
  VadedarHistoryRecord record{{},
                              job.kind,
                              job.source_name,
                              job.output_path,
                              std::string(language_name(job.language)),
                              mapping_rows_for_storage(job.mapping, job.result_text.value_or(U"")),
                              trim_utf8(job.duration)};
  JOBS.append(path, [&](const RecordStamp& stamp) {
    static_cast<RecordStamp&>(record) = stamp;
    // The public number that names the export is known only from the stamp, so the file is written
    // here, before the row that holds its path. If that fails, the row is stored with no output
    // path.
    if (job.kind == JobKind::Text && job.result_text && is_blank(job.output_path)) {
      record.output_path = export_text(stamp.public_id, *job.result_text);
    }
    return vadedar_to_row(record);
  });
  return record;
}

int count_vadedar_records(const Path& path, KindScope base_kind) {
  return JOBS.count(path, vadedar_kind_sql(base_kind));
}

RecordPage<VadedarHistoryRecord> query_vadedar_records(const Path& path, const JobQuery& query) {
  const SqlCondition condition =
      both(vadedar_kind_sql(query.kind == KindScope::All ? query.base_kind : query.kind),
           fuzzy_like_sql(SEARCH_COLUMNS, query.search));
  return JOBS.page<VadedarHistoryRecord>(path, condition, query.page, query.page_size, row_to_vadedar);
}

std::optional<VadedarHistoryRecord> get_vadedar_record_by_id(const Path& path, const std::string& record_id) {
  return JOBS.find<VadedarHistoryRecord>(path, record_id, row_to_vadedar);
}

std::vector<VadedarHistoryRecord> load_history(const Path& path) {
  return query_vadedar_records(path, {.page_size = WHOLE_HISTORY}).records;
}

std::string vadedar_public_id(const VadedarHistoryRecord& record) {
  return JOBS.public_id(record);
}

void save_history(const Path& path, const std::vector<VadedarHistoryRecord>& records) {
  JOBS.replace_all(path, records, vadedar_to_row);
}

bool delete_record_by_id(const Path& path, const std::string& record_id) {
  return JOBS.remove(path, record_id);
}

}  // namespace velmora::records
