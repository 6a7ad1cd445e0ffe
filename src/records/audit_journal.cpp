/*
 * Keeps finished contract reviews in one table through the shared JournalTable. A record is
 * written by way of review_to_row and read back by the decoder that row_to_review makes. Listings
 * join the style filter and the word search into one condition, and loading the whole history is a
 * listing with one huge page. On append the table supplies identifier, time and public number;
 * replacing the history stores those that the records bring.
 */
#include "records/audit_journal.h"

#include <array>

namespace velmora::records {
namespace {

// The column list is also the insert order, so it must match review_to_row value for value: 16
// names, 16 values. A column added here needs its value at the same place there.
constexpr JournalTable REVIEWS{
    "review_records", "S-",
    "id, ts, source_name, output_path, review_mode_id, review_mode_title, review_style_id, review_style_title, "
    "review_party_id, review_party_title, public_id, risk_high, risk_mid, risk_low, duration, issues_json"};
// Each of these is also in the review_search index, which lets a search test rows without fetching
// them; a name added here belongs in that index too.
constexpr std::array<std::string_view, 7> SEARCH_COLUMNS{
    "source_name",     "public_id",         "output_path",   "review_style_title",
    "review_style_id", "review_mode_title", "review_mode_id"};

std::function<ReviewHistoryRecord(const Row&)> row_to_review(bool include_issues) {
  return [include_issues](const Row& row) {
    ReviewHistoryRecord record{read_stamp(row),
                               {.source_name = row.text("source_name"),
                                .output_path = read_output_path(row),
                                .review_mode_id = row.text("review_mode_id"),
                                .review_mode_title = row.text("review_mode_title"),
                                .review_style_id = row.text("review_style_id"),
                                .review_style_title = row.text("review_style_title"),
                                .review_party_id = row.text("review_party_id"),
                                .review_party_title = row.text("review_party_title"),
                                .risk_high = row.integer("risk_high"),
                                .risk_mid = row.integer("risk_mid"),
                                .risk_low = row.integer("risk_low"),
                                .duration = row.text("duration")}};
    // Left out, the issues stay empty, which looks the same as a review that found none.
    if (include_issues) record.issues = review::issues_from_json(json_column_array(row.text("issues_json")));
    return record;
  };
}

SqlValues review_to_row(const ReviewHistoryRecord& record) {
  return {record.id,
          record.ts,
          record.source_name,
          output_path_value(record.output_path),
          record.review_mode_id,
          record.review_mode_title,
          record.review_style_id,
          record.review_style_title,
          record.review_party_id,
          record.review_party_title,
          record.public_id,
          record.risk_high,
          record.risk_mid,
          record.risk_low,
          record.duration,
          json_column_text(review::issues_to_json(record.issues))};
}

// Trimmed and lowered, " Balanced " asks for "balanced", and NOCASE also matches stored ASCII
// capitals. A blank style gives an empty condition, which filters nothing.
SqlCondition style_sql(const std::string& style_id) {
  const std::string style = to_utf8(to_lower(trim(from_utf8(style_id))));
  if (style.empty()) return {};
  return {"review_style_id = ? COLLATE NOCASE", {style}};
}

}  // namespace

ReviewHistoryRecord append_review_record(const Path& path, FinishedReview finished) {
  ReviewHistoryRecord record{{}, std::move(finished)};
  REVIEWS.append(path, [&](const RecordStamp& stamp) {
    // Copies the stamp into the base part of the record, so the caller gets back the identifier,
    // time and number that were stored.
    static_cast<RecordStamp&>(record) = stamp;
    return review_to_row(record);
  });
  return record;
}

int count_review_records(const Path& path) {
  return REVIEWS.count(path, {});
}

RecordPage<ReviewHistoryRecord> query_review_records(const Path& path, const ReviewQuery& query) {
  return REVIEWS.page(path, both(style_sql(query.style_id), fuzzy_like_sql(SEARCH_COLUMNS, query.search)),
                      query.page, query.page_size, row_to_review(query.include_issues));
}

std::optional<ReviewHistoryRecord> get_review_record_by_id(const Path& path, const std::string& record_id,
                                                           bool include_issues) {
  return REVIEWS.find(path, record_id, row_to_review(include_issues));
}

review::ReviewIssues load_review_record_issues(const Path& path, const std::string& record_id) {
  return get_review_record_by_id(path, record_id).value_or(ReviewHistoryRecord()).issues;
}

std::vector<ReviewHistoryRecord> load_review_history(const Path& path, bool include_issues) {
  return query_review_records(path, {.page_size = WHOLE_HISTORY, .include_issues = include_issues}).records;
}

std::string review_public_id(const ReviewHistoryRecord& record) {
  return REVIEWS.public_id(record);
}

// Two records with the same id break the primary key, and the old history then stays. Pass records
// that were loaded with their issues, or empty lists take the place of the stored ones.
void save_review_history(const Path& path, const std::vector<ReviewHistoryRecord>& records) {
  REVIEWS.replace_all(path, records, review_to_row);
}

bool delete_review_record_by_id(const Path& path, const std::string& record_id) {
  return REVIEWS.remove(path, record_id);
}

}  // namespace velmora::records
