// What the job journal and the audit journal share: numbering, paging and the statements over a whole table.
// Every call opens a connection of its own, so any thread may make it.
#pragma once

#include <optional>

#include "base/error.h"
#include "records/ledger_db.h"
#include "records/public_ids.h"

namespace velmora::records {

inline constexpr int DEFAULT_PAGE_SIZE = 20;
// The page size that reads a whole journal.
inline constexpr int WHOLE_HISTORY = 10'000'000;

// At least 1. A page size below 1 counts as 1.
int page_count(int total, int page_size);
// `page` brought into the pages that there are, counted from 1.
int clamp_page(int page, int total, int page_size);

template <class Record>
struct RecordPage {
  std::vector<Record> records;  // newest first
  int total = 0;                // of the matching records on all pages
};

// "45s", "2m 5s"; never below "1s".
std::string format_duration_label(double seconds);

// Columns that both tables have. A row without an identifier reads with a fresh one.
RecordStamp read_stamp(const Row& row);
std::optional<Path> read_output_path(const Row& row);
SqlValue output_path_value(const std::optional<Path>& output_path);

class JournalTable {
public:
  // `prefix` begins the table's public numbers; `columns` are in the order of the values that are inserted.
  constexpr JournalTable(std::string_view name, std::string_view prefix, std::string_view columns)
      : name_(name), prefix_(prefix), columns_(columns) {}

  std::string public_id(const RecordStamp& record) const { return shown_public_id(prefix_, record); }

  // These never throw: a database that cannot be read counts as empty.

  int count(const Path& path, const SqlCondition& condition) const;

  // A page beyond the end is the last page. Records without a public number are given one for good.
  template <class Record>
  RecordPage<Record> page(const Path& path, const SqlCondition& condition, int page, int page_size,
                          const std::function<Record(const Row&)>& decode) const {
    RecordPage<Record> result;
    try {
      result.total = read_page(path, condition, page, page_size,
                               [&](const Row& row) { result.records.push_back(decode(row)); });
    } catch (const Error&) {
      return {};
    }
    std::vector<RecordStamp*> stamps;
    for (Record& record : result.records) stamps.push_back(&record);
    backfill_public_ids(path, stamps);
    return result;
  }

  template <class Record>
  std::optional<Record> find(const Path& path, const std::string& id,
                             const std::function<Record(const Row&)>& decode) const {
    std::optional<Record> record;
    try {
      if (!id.empty())
        LedgerDb(path).execute(select_where("id = ?"), {id}, [&](const Row& row) { record = decode(row); });
    } catch (const Error&) {
      return std::nullopt;
    }
    return record;
  }

  // Whether the table is now without that record.
  bool remove(const Path& path, const std::string& id) const;

  // These throw Error, and then leave the table as it was.

  // Inserts the row that `make_row` makes for a new identifier, the present time and the day's next number,
  // which no other process can take meanwhile.
  void append(const Path& path, const std::function<SqlValues(const RecordStamp&)>& make_row) const;

  template <class Record>
  void replace_all(const Path& path, const std::vector<Record>& records,
                   SqlValues (*encode)(const Record&)) const {
    LedgerDb db(path);
    db.write([&] {
      db.execute("DELETE FROM " + std::string(name_));
      for (const Record& record : records) insert(db, encode(record));
    });
  }

private:
  std::string select_where(std::string_view condition) const;
  int read_page(const Path& path, const SqlCondition& condition, int page, int page_size,
                const std::function<void(const Row&)>& visit) const;
  std::vector<std::string> stored_numbers(LedgerDb& db, const std::string& ymd) const;
  void backfill_public_ids(const Path& path, const std::vector<RecordStamp*>& records) const;
  void insert(LedgerDb& db, const SqlValues& values) const;

  std::string_view name_;
  std::string_view prefix_;
  std::string_view columns_;
};

}  // namespace velmora::records
