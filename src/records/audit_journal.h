// The history of contract reviews, in the records database at `path`: ledger_path(), except in tests.
// Reading never throws: what cannot be read counts as empty. Any thread or process may call.
#pragma once

#include "doc/review/review_issue.h"
#include "records/journal_table.h"

namespace velmora::records {

struct FinishedReview {
  std::string source_name;
  std::optional<Path> output_path;
  std::string review_mode_id = "standard";
  std::string review_mode_title = "标准审核";
  std::string review_style_id = "balanced";
  std::string review_style_title = "均衡审阅";
  std::string review_party_id = "neutral";
  std::string review_party_title = "中性";
  std::int64_t risk_high = 0;
  std::int64_t risk_mid = 0;
  std::int64_t risk_low = 0;
  std::string duration;
  review::ReviewIssues issues;

  friend bool operator==(const FinishedReview&, const FinishedReview&) = default;
};

// Its issues are read only on request.
struct ReviewHistoryRecord : RecordStamp, FinishedReview {
  friend bool operator==(const ReviewHistoryRecord&, const ReviewHistoryRecord&) = default;
};

// Numbers and stores the review. Throws Error when nothing could be stored.
ReviewHistoryRecord append_review_record(const Path& path, FinishedReview finished);

struct ReviewQuery {
  int page = 1;
  int page_size = DEFAULT_PAGE_SIZE;
  std::string search;    // in the source's name, the public number, the output path, the style and the mode
  std::string style_id;  // in any case; blank for all styles
  bool include_issues = false;
};

int count_review_records(const Path& path);
RecordPage<ReviewHistoryRecord> query_review_records(const Path& path, const ReviewQuery& query = {});
std::optional<ReviewHistoryRecord> get_review_record_by_id(const Path& path, const std::string& record_id,
                                                           bool include_issues = true);
review::ReviewIssues load_review_record_issues(const Path& path, const std::string& record_id);
std::vector<ReviewHistoryRecord> load_review_history(const Path& path, bool include_issues = true);

// The number to show.
std::string review_public_id(const ReviewHistoryRecord& record);

// Replaces all records, or throws Error and changes nothing.
void save_review_history(const Path& path, const std::vector<ReviewHistoryRecord>& records);

// False when the record may still be there.
[[nodiscard]] bool delete_review_record_by_id(const Path& path, const std::string& record_id);

}  // namespace velmora::records
