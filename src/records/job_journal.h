// The history of masking jobs, in the records database at `path`: ledger_path(), except in tests.
//
//   append_record(ledger_path(), {.kind = JobKind::Word, .source_name = "合同.docx", .output_path = output,
//                                 .mapping = masked.mapping, .duration = format_duration_label(seconds)});
//
// Reading never throws: what cannot be read counts as empty. Any thread or process may call.
#pragma once

#include "records/journal_table.h"
#include "records/mapping_rows.h"

namespace velmora::records {

enum class JobKind { Word, Pdf, Text };

// "word", "pdf" and "text". An unknown name reads as a text job.
std::string_view job_kind_name(JobKind kind);
JobKind job_kind_from_name(std::string_view name);

struct VadedarHistoryRecord : RecordStamp {
  JobKind kind = JobKind::Text;
  std::string source_name;
  std::optional<Path> output_path;
  std::string language;
  MappingRows mapping;
  std::string duration;

  friend bool operator==(const VadedarHistoryRecord&, const VadedarHistoryRecord&) = default;
};

struct FinishedJob {
  JobKind kind = JobKind::Text;
  std::string source_name;
  std::optional<Path> output_path;
  Language language = Language::Zh;
  Mapping mapping;
  // The masked text, in which the placeholders are counted. Left out, it is read back from `output_path`.
  std::optional<Text> result_text;
  std::string duration;
};

// Numbers and stores the job. The result of a text job without an output file is saved among the text exports
// where that is possible. Throws Error when nothing could be stored.
VadedarHistoryRecord append_record(const Path& path, FinishedJob job);

// Word stands for documents, PDF included.
enum class KindScope { All, Word, Text };

struct JobQuery {
  int page = 1;
  int page_size = DEFAULT_PAGE_SIZE;
  std::string search;               // in the source's name and the public number
  KindScope kind = KindScope::All;  // replaces `base_kind`, unless it is All
  KindScope base_kind = KindScope::All;
};

int count_vadedar_records(const Path& path, KindScope base_kind = KindScope::All);
RecordPage<VadedarHistoryRecord> query_vadedar_records(const Path& path, const JobQuery& query = {});
std::optional<VadedarHistoryRecord> get_vadedar_record_by_id(const Path& path, const std::string& record_id);
std::vector<VadedarHistoryRecord> load_history(const Path& path);

// The number to show.
std::string vadedar_public_id(const VadedarHistoryRecord& record);

// Replaces all records, or throws Error and changes nothing.
void save_history(const Path& path, const std::vector<VadedarHistoryRecord>& records);

// False when the record may still be there.
[[nodiscard]] bool delete_record_by_id(const Path& path, const std::string& record_id);

}  // namespace velmora::records
