/*
 * Implements the parts of JournalTable that do not depend on the record type, along with page
 * arithmetic, durations and stamps. A page is read in two steps, first the matching rowids and
 * then the rows on that page; records without a public number are given one afterwards.
 * give_numbers serves both new rows and this later numbering, and learns from its caller which
 * numbers are taken. Numbers to be stored are chosen and saved within one write.
 */
#include "records/journal_table.h"

#include <QUuid>
#include <algorithm>
#include <chrono>
#include <map>

namespace velmora::records {
namespace {

constexpr std::size_t RECORD_ID_DIGITS = 16;

std::string random_id() {
  return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

double seconds_since_epoch() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string from_where(std::string_view table, std::string_view condition) {
  return std::string(" FROM ").append(table).append(condition.empty() ? "" : " WHERE ").append(condition);
}

using NumbersOfDay = std::function<std::vector<std::string>(const std::string& ymd)>;

// Numbers are given in the order of the records and written into them. A day has one DayNumbers,
// so its second record goes on from the first, and the numbers in use are looked up once a day.
void give_numbers(std::string_view prefix, const std::vector<RecordStamp*>& records,
                  const NumbersOfDay& existing) {
  std::map<std::string, DayNumbers> days;
  for (RecordStamp* record : records) {
    const std::string ymd = ymd_from_ts(record->ts);
    if (!days.contains(ymd)) days.try_emplace(ymd, prefix, ymd, existing(ymd));
    record->public_id = days.at(ymd).next();
  }
}

}  // namespace

int page_count(int total, int page_size) {
  // With 20 to a page, 40 records give 39 / 20 + 1 = 2 pages and 41 give 3. An empty table still
  // has one page.
  return total <= 0 ? 1 : (total - 1) / std::max(page_size, 1) + 1;
}

int clamp_page(int page, int total, int page_size) {
  return std::clamp(page, 1, page_count(total, page_size));
}

std::string format_duration_label(double seconds) {
  // NaN fails the comparison and counts as 1, and the cap keeps the cast within range. 125.9
  // becomes 125 and reads "2m 5s"; hours are not split off, so 3600 reads "60m 0s".
  const auto whole = static_cast<std::int64_t>(seconds >= 1 ? std::min(seconds, 1e15) : 1);
  const std::string rest = std::to_string(whole % 60) + "s";
  return whole < 60 ? rest : std::to_string(whole / 60) + "m " + rest;
}

RecordStamp read_stamp(const Row& row) {
  const std::string id = row.text("id");
  return {id.empty() ? random_id() : id, row.real("ts"), row.text("public_id")};
}

std::optional<Path> read_output_path(const Row& row) {
  const std::string path = row.text("output_path");
  return path.empty() ? std::nullopt : std::optional(path_from_utf8(path));
}

SqlValue output_path_value(const std::optional<Path>& output_path) {
  return output_path ? SqlValue(path_to_utf8(*output_path)) : SqlValue(nullptr);
}

int JournalTable::count(const Path& path, const SqlCondition& condition) const {
  int total = 0;
  try {
    LedgerDb(path).execute("SELECT COUNT(*) AS n" + from_where(name_, condition.text), condition.parameters,
                           [&](const Row& row) { total = static_cast<int>(row.integer("n")); });
  } catch (const Error&) {
    return 0;
  }
  return total;
}

bool JournalTable::remove(const Path& path, const std::string& id) const {
  try {
    LedgerDb db(path);
    // Deleting an identifier that is not there succeeds as well.
    db.write([&] { db.execute("DELETE" + from_where(name_, "id = ?"), {id}); });
    return true;
  } catch (const Error&) {
    return false;
  }
}

void JournalTable::append(const Path& path,
                          const std::function<SqlValues(const RecordStamp&)>& make_row) const {
  LedgerDb db(path);
  db.write([&] {
    RecordStamp stamp{random_id().substr(0, RECORD_ID_DIGITS), seconds_since_epoch()};
    // The stamp must have its number before make_row sees it. If make_row throws, the write is
    // undone and nothing is stored.
    give_numbers(prefix_, {&stamp}, [&](const std::string& ymd) { return stored_numbers(db, ymd); });
    insert(db, make_row(stamp));
  });
}

std::string JournalTable::select_where(std::string_view condition) const {
  return std::string("SELECT ").append(columns_).append(from_where(name_, condition));
}

// One walk along an index both counts the matches and finds the page, so a search is paid for only once.
int JournalTable::read_page(const Path& path, const SqlCondition& condition, int page, int page_size,
                            const std::function<void(const Row&)>& visit) const {
  std::vector<std::int64_t> matches;
  LedgerDb db(path);
  db.read([&] {
    // The identifier breaks ties between equal times, so records keep their places from one page
    // read to the next.
    db.execute("SELECT rowid AS n" + from_where(name_, condition.text) + " ORDER BY ts DESC, id DESC",
               condition.parameters, [&](const Row& row) { matches.push_back(row.integer("n")); });
    const std::size_t size = std::max(page_size, 1);
    // With 45 matches and 20 to a page, page 9 is clamped to 3, first is 40 and min(20, 5) = 5
    // rows are read. Without matches first is 0 and the span is empty.
    const std::size_t first = (clamp_page(page, static_cast<int>(matches.size()), page_size) - 1) * size;
    for (const std::int64_t rowid :
         std::span(matches).subspan(first, std::min(size, matches.size() - first))) {
      db.execute(select_where("rowid = ?"), {rowid}, visit);
    }
  });
  return static_cast<int>(matches.size());
}

std::vector<std::string> JournalTable::stored_numbers(LedgerDb& db, const std::string& ymd) const {
  std::vector<std::string> numbers;
  db.execute("SELECT public_id" + from_where(name_, "public_id LIKE ?"), {std::string(prefix_) + ymd + "-%"},
             [&](const Row& row) { numbers.push_back(row.text("public_id")); });
  return numbers;
}

void JournalTable::backfill_public_ids(const Path& path, const std::vector<RecordStamp*>& records) const {
  std::vector<RecordStamp*> missing;
  std::vector<std::string> numbers_on_page;
  for (RecordStamp* record : records) {
    if (lacks_public_id(*record)) {
      missing.push_back(record);
    } else {
      numbers_on_page.push_back(record->public_id);
    }
  }
  if (missing.empty()) return;
  // Pages come newest first, so the missing ones are put oldest first to be numbered in order of
  // time. Only pointers move; the page keeps its order.
  std::ranges::stable_sort(missing, {}, &RecordStamp::ts);

  try {
    LedgerDb db(path);
    db.write([&] {
      give_numbers(prefix_, missing, [&](const std::string& ymd) { return stored_numbers(db, ymd); });
      for (const RecordStamp* record : missing) {
        db.execute("UPDATE " + std::string(name_) + " SET public_id = ? WHERE id = ?",
                   {record->public_id, record->id});
      }
    });
  } catch (const Error&) {
    // The page is still shown with numbers, and the next read tries again.
    give_numbers(prefix_, missing, [&](const std::string&) { return numbers_on_page; });
  }
}

void JournalTable::insert(LedgerDb& db, const SqlValues& values) const {
  // Three values give "?, ?, ?". The statement names its columns, so their order may differ from
  // the table's, but there must be as many values as columns.
  std::string marks = "?";
  for (std::size_t index = 1; index < values.size(); ++index) marks += ", ?";
  db.execute("INSERT INTO " + std::string(name_) + "(" + std::string(columns_) + ") VALUES (" + marks + ")",
             values);
}

}  // namespace velmora::records
