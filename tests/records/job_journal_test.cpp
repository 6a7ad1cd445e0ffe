/*
 * Tests the job journal against a database file: appending, paging, searching, numbering, deleting
 * and reading damaged data. The fixture gives a test its own temporary folder in which no database
 * exists yet; the test fills it through append_record, save_history or raw SQL and checks what the
 * reading functions return. Exported texts go to the data folder instead, which lies outside the
 * fixture, so a test that upsets it has to put it back.
 */
#include "records/job_journal.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <set>
#include <thread>

#include "core/dir_layout.h"

namespace velmora::records {
namespace {

namespace fs = std::filesystem;

// Local time, because the day in a public number is the local date. Offsets of a few seconds from
// noon stay within 15 March 2024.
const double NOON = QDateTime(QDate(2024, 3, 15), QTime(12, 0)).toSecsSinceEpoch();

VadedarHistoryRecord stored(const std::string& id, double seconds, JobKind kind,
                            const std::string& source_name,
                            const std::string& public_id = "R-20240101-0001") {
  return {{id, NOON + seconds, public_id}, kind, source_name};
}

// Joins the ids in page order and adds the total over all pages: "cb/5" is a page of two records
// out of five.
std::string ids_of(const RecordPage<VadedarHistoryRecord>& page) {
  std::string ids;
  for (const auto& record : page.records) ids += record.id;
  return ids + "/" + std::to_string(page.total);
}

class JobJournal : public testing::Test {
protected:
  TemporaryFolder folder;
  const Path db = folder.path() / "记录.db";
};

TEST_F(JobJournal, RecordsATextJobAndExportsItsResult) {
  const VadedarHistoryRecord record = append_record(db, {.source_name = "文本",
                                                         .output_path = "  ",
                                                         .mapping = {{U"[姓名1]", U"张三"}},
                                                         .result_text = U"[姓名1]\n[姓名1]",
                                                         .duration = " 2s "});
  EXPECT_EQ(record.id.size(), 16U);
  EXPECT_EQ(record.public_id, "R-" + ymd_from_ts(record.ts) + "-0001");
  // The third column counts the placeholder in the result text, where it stands twice.
  EXPECT_EQ(record.mapping, (MappingRows{{U"[姓名1]", U"张三", U"2"}}));
  EXPECT_EQ(record.duration, "2s");
  // The blank output path given above counts as none, so the result text is exported under the
  // record's public number.
  ASSERT_EQ(record.output_path, text_exports_dir() / (record.public_id + ".txt"));
  EXPECT_EQ(read_file(*record.output_path), "[姓名1]\n[姓名1]");
  EXPECT_EQ(get_vadedar_record_by_id(db, record.id), record);
  for (const Path& file : {db, *record.output_path}) {
    // The comparison is exact, so a right for the group or for others fails the test.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  }
}

TEST_F(JobJournal, KeepsTheRecordWhenTheExportFails) {
  fs::remove_all(text_exports_dir());
  // A plain file takes the place of the export folder, so nothing can be written beneath it.
  write_file_atomically(data_dir() / "text_exports", "");
  EXPECT_EQ(append_record(db, {.result_text = U""}).output_path, std::nullopt);
  EXPECT_EQ(count_vadedar_records(db), 1);
  // The fixture does not clean the data folder. Left there, this file would block later exports.
  fs::remove(data_dir() / "text_exports");
}

TEST_F(JobJournal, WritersThatRunAtOnceGetDifferentNumbers) {
  {
    // The threads join when this scope ends, so all 20 appends are done before the history is
    // read.
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < 4; ++writer) {
      writers.emplace_back([&] {
        for (int job = 0; job < 5; ++job) append_record(db, {});
      });
    }
  }
  std::set<std::string> numbers;
  for (const auto& record : load_history(db)) numbers.insert(record.public_id);
  // The set drops repeated numbers, so it reaches 4 x 5 = 20 only if no two jobs share one.
  EXPECT_EQ(numbers.size(), 20U);
}

TEST_F(JobJournal, PagesFiltersAndSearches) {
  // The records d and c have the same time, and the cases expect d first, so a tie has a fixed
  // order.
  save_history(db, {stored("a", 1, JobKind::Word, "采购合同_V2.docx"),
                    stored("b", 2, JobKind::Pdf, "100%合同.pdf"), stored("d", 3, JobKind::Text, "it's a\\b"),
                    stored("c", 3, JobKind::Word, "租约", "R-20240202-0042"),
                    stored("e", 5, JobKind::Text, "合同文本")});
  const std::pair<JobQuery, std::string> cases[] = {
      {{}, "edcba/5"},
      {{.page = 2, .page_size = 2}, "cb/5"},
      {{.page = 99, .page_size = 2}, "a/5"},
      {{.page = -1, .page_size = 0}, "e/5"},
      {{.base_kind = KindScope::Word}, "cba/3"},
      {{.kind = KindScope::Text, .base_kind = KindScope::Word}, "ed/2"},
      {{.search = "合同", .kind = KindScope::Word}, "ba/2"},
      {{.search = " v2　采购 "}, "a/1"},
      {{.search = "0042", .kind = KindScope::Text}, "/0"},
      {{.search = "r-20240202"}, "c/1"},
      {{.search = "%"}, "b/1"},
      {{.search = "_"}, "a/1"},
      {{.search = "' \\"}, "d/1"},
  };
  for (const auto& [query, expected] : cases) EXPECT_EQ(ids_of(query_vadedar_records(db, query)), expected);
  EXPECT_EQ(count_vadedar_records(db, KindScope::Text), 2);
}

TEST_F(JobJournal, NumbersOlderRecordsWithoutRepeatingANumberOfAnotherPage) {
  save_history(db, {stored("a", 1, JobKind::Word, "", "R-20240315-0004"),
                    stored("b", 2, JobKind::Word, "", " "), stored("c", 3, JobKind::Word, "", "")});
  // Missing numbers are given from the oldest record on: a holds 0004, so b gets 0005 and c gets
  // 0006, although a is not on this page.
  const auto page = query_vadedar_records(db, {.page_size = 2}).records;
  ASSERT_EQ(page.size(), 2U);
  EXPECT_EQ(page[0].public_id, "R-20240315-0006");
  EXPECT_EQ(page[1].public_id, "R-20240315-0005");
  // A lookup by id must show the same number as the page did.
  EXPECT_EQ(get_vadedar_record_by_id(db, "c"), page[0]);
}

TEST_F(JobJournal, ADeletedRecordLeavesNoOriginalInTheFile) {
  const auto record = append_record(db, {.mapping = {{U"[姓名1]", U"欧阳建国"}}});
  // Shows that the original is stored as readable bytes; otherwise the search after the deletion
  // would prove nothing.
  ASSERT_NE(read_file(db).find("欧阳建国"), std::string::npos);
  EXPECT_TRUE(delete_record_by_id(db, record.id));
  // The raw file is searched because a deleted row can leave its content behind in freed pages.
  EXPECT_EQ(read_file(db).find("欧阳建国"), std::string::npos);
}

TEST_F(JobJournal, AFailedRewriteChangesNothing) {
  const auto record = stored("a", 1, JobKind::Pdf, "合同");
  save_history(db, {record});
  // The repeated id makes the rewrite fail. The earlier history must survive, so the replacement
  // is all or nothing.
  EXPECT_THROW(save_history(db, {stored("b", 1, JobKind::Pdf, ""), stored("b", 2, JobKind::Pdf, "")}), Error);
  EXPECT_EQ(load_history(db), std::vector{record});
}

TEST_F(JobJournal, ReadsSparseRowsButNotOneWithoutATime) {
  LedgerDb(db).execute(
      "INSERT INTO vadedar_records(id, ts, kind) VALUES ('x', 'noon', ''), (NULL, '12.5', ' PDF ')");
  EXPECT_EQ(ids_of(query_vadedar_records(db)), "/0");
  // The time 'noon' is not a number, so a lookup by this id finds nothing.
  EXPECT_EQ(get_vadedar_record_by_id(db, "x"), std::nullopt);
  const auto record = query_vadedar_records(db, {.page = 2, .page_size = 1}).records.at(0);
  EXPECT_EQ(record.id.size(), 32U);
  EXPECT_EQ(record.ts, 12.5);
  EXPECT_EQ(record.kind, JobKind::Pdf);
}

TEST_F(JobJournal, AnUnusableDatabaseReadsAsEmptyAndRefusesWrites) {
  write_file_atomically(db, std::string(4096, 'x'));
  // A file that is no database, a folder, and a file in a folder that does not exist. Reading and
  // deleting report nothing found, but an append throws, so the caller learns that the job was not
  // recorded.
  for (const Path& path : {db, folder.path(), folder.path() / "missing" / "a.db"}) {
    EXPECT_EQ(count_vadedar_records(path), 0);
    EXPECT_EQ(ids_of(query_vadedar_records(path)), "/0");
    EXPECT_FALSE(delete_record_by_id(path, "a"));
    EXPECT_THROW(append_record(path, {}), Error);
  }
}

TEST(DurationLabel, CountsWholeMinutesAndSeconds) {
  // Fractions are cut off, not rounded, and the least label is 1s, even for a negative time.
  // Minutes do not turn into hours: 3725 = 62 x 60 + 5.
  const std::pair<double, std::string> cases[] = {
      {-5, "1s"}, {0.4, "1s"}, {59.9, "59s"}, {60, "1m 0s"}, {3725, "62m 5s"}};
  for (const auto& [seconds, expected] : cases) EXPECT_EQ(format_duration_label(seconds), expected);
}

}  // namespace
}  // namespace velmora::records
