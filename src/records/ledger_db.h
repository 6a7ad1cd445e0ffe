// The records database: one SQLite file, readable by its owner only, in which deleted rows are overwritten.
// Failures throw Error. A connection belongs to one thread; any number of connections and processes may share
// the file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/files.h"
#include "base/json.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velmora::records {

// This user's records database.
Path ledger_path();

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlValues = std::vector<SqlValue>;

// A condition with one parameter for each "?". An empty text asks for nothing.
struct SqlCondition {
  std::string text;
  SqlValues parameters;
};

// The condition that holds where both hold.
SqlCondition both(SqlCondition first, const SqlCondition& second);

// Holds for the rows in which every word of `search` stands in one of `columns`, in any ASCII case. % and _
// mean themselves.
SqlCondition fuzzy_like_sql(std::span<const std::string_view> columns, std::string_view search);

// The form of the JSON columns: one line, a blank after each comma and colon, non-ASCII unescaped.
std::string json_column_text(const Json& value);

// The array in a JSON column; an empty one when the column holds anything else.
Json json_column_array(std::string_view raw);

// The current row of a query. NULL and the empty text read as "" and 0; other text that is no number throws.
class Row {
public:
  explicit Row(sqlite3_stmt* statement) : statement_(statement) {}

  std::string text(std::string_view column) const;
  double real(std::string_view column) const;
  std::int64_t integer(std::string_view column) const;

private:
  int index_of(std::string_view column) const;

  sqlite3_stmt* statement_;
};

class LedgerDb {
public:
  // Creates the file and its tables if need be.
  explicit LedgerDb(const Path& path);

  // Runs one statement, and shows each row of its result to `visit`.
  void execute(const std::string& sql, const SqlValues& parameters = {},
               const std::function<void(const Row&)>& visit = {});

  // All that `work` reads is one state of the file.
  void read(const std::function<void()>& work) { transact("BEGIN", work); }
  // No other writer runs beside `work`, and nothing of it is kept if it throws.
  void write(const std::function<void()>& work) { transact("BEGIN IMMEDIATE", work); }

private:
  void transact(const char* begin, const std::function<void()>& work);
  void check(int status) const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

}  // namespace velmora::records
