/*
 * Writes review records into a ledger that also holds masking records, then reads, searches,
 * damages and deletes them. The issues are stored as JSON beside the other fields: the full
 * history and a lookup by id bring them back, while a query leaves them out.
 */
#include "records/audit_journal.h"

#include <gtest/gtest.h>

#include "records/job_journal.h"

namespace velmora::records {
namespace {

class AuditJournal : public testing::Test {
protected:
  TemporaryFolder folder;
  const Path db = folder.path() / "records.db";
};

TEST_F(AuditJournal, KeepsAReviewWholeAndReadsItsIssuesOnRequest) {
  // A masking record in the same database, which the deletion below must not touch.
  append_record(db, {});
  const review::ReviewIssues issues{
      {U"b3", U"“违约金”", U"过高", review::Severity::High, {{"page", {1, 2}}}}};
  const ReviewHistoryRecord record = append_review_record(
      db, {"合同.docx", "合同_审核.docx", "m", "模式", "s", "风格", "p", "立场", 1, 2, 3, " 5s ", issues});
  EXPECT_EQ(record.public_id, "S-" + ymd_from_ts(record.ts) + "-0001");
  EXPECT_EQ(load_review_history(db), std::vector{record});
  EXPECT_EQ(load_review_record_issues(db, record.id), issues);
  EXPECT_TRUE(query_review_records(db).records.at(0).issues.empty());
  EXPECT_NE(read_file(db).find(R"("comment": "过高", )"), std::string::npos);

  // Cuts the JSON short. The record must still load, without issues, and be deletable.
  LedgerDb(db).execute("UPDATE review_records SET issues_json = '[{'");
  EXPECT_TRUE(get_review_record_by_id(db, record.id).value().issues.empty());
  EXPECT_TRUE(delete_review_record_by_id(db, record.id));
  EXPECT_EQ(count_review_records(db), 0);
  EXPECT_EQ(count_vadedar_records(db), 1);
}

TEST_F(AuditJournal, FiltersByStyleAndSearchesTheSettingsToo) {
  // The first and third name no style. The numbers are their times, and results come newest first,
  // hence "cba".
  save_review_history(
      db, {{{"a", 1}, {.source_name = "采购合同"}},
           {{"b", 2}, {.source_name = "租赁合同", .review_style_id = "Strict", .review_style_title = "严格"}},
           {{"c", 3}, {.source_name = "协议", .output_path = "/法务/协议.pdf"}}});
  // A blank style does not filter, and case and outer spaces are ignored. A record without a style
  // counts as balanced. Search words may match in different fields: 严格 is in the title of the
  // style, 租赁 in the name.
  const std::pair<ReviewQuery, std::string> cases[] = {
      {{.style_id = " "}, "cba"},
      {{.style_id = " STRICT "}, "b"},
      {{.search = "合同", .style_id = "balanced"}, "a"},
      {{.search = "严格 租赁"}, "b"},
      {{.search = "法务"}, "c"},
  };
  for (const auto& [query, expected] : cases) {
    std::string ids;
    for (const auto& record : query_review_records(db, query).records) ids += record.id;
    EXPECT_EQ(ids, expected);
  }
}

}  // namespace
}  // namespace velmora::records
