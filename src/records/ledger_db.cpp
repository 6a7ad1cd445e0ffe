/*
 * Wraps SQLite for the journals: a connection, statements with bound values, transactions, and
 * helpers for conditions and JSON columns. Opening a LedgerDb sees to the file and its
 * permissions, sets up the connection and creates the tables if there are none. execute runs one
 * statement and lends each result row to the visitor as a Row. Failed SQLite calls go through
 * check and leave as Error, and transact rolls back before it passes an exception on.
 */
#include "records/ledger_db.h"

#include <sqlite3.h>

#include <QFile>
#include <stdexcept>

#include "base/error.h"
#include "base/handle.h"
#include "base/regex.h"
#include "core/dir_layout.h"

namespace velmora::records {
namespace {

constexpr int BUSY_TIMEOUT_MS = 20'000;

// The rows are large, so each "newest" and "search" index holds all that a listing filters by: finding a page
// never reads a row that is not on it. NOCASE lets LIKE find a day's numbers through an index.
constexpr const char* SCHEMA = R"(
  CREATE TABLE IF NOT EXISTS vadedar_records(
    id TEXT PRIMARY KEY, ts REAL, kind TEXT, source_name TEXT, output_path TEXT, language TEXT,
    public_id TEXT, duration TEXT, mapping_json TEXT);
  CREATE INDEX IF NOT EXISTS vadedar_number ON vadedar_records(public_id COLLATE NOCASE);
  CREATE INDEX IF NOT EXISTS vadedar_newest ON vadedar_records(ts DESC, id DESC, kind);
  CREATE INDEX IF NOT EXISTS vadedar_search ON vadedar_records(ts DESC, id DESC, kind, source_name, public_id);

  CREATE TABLE IF NOT EXISTS review_records(
    id TEXT PRIMARY KEY, ts REAL, source_name TEXT, output_path TEXT, review_mode_id TEXT,
    review_mode_title TEXT, review_style_id TEXT, review_style_title TEXT, review_party_id TEXT,
    review_party_title TEXT, public_id TEXT, risk_high INTEGER, risk_mid INTEGER, risk_low INTEGER,
    duration TEXT, issues_json TEXT);
  CREATE INDEX IF NOT EXISTS review_number ON review_records(public_id COLLATE NOCASE);
  CREATE INDEX IF NOT EXISTS review_newest ON review_records(ts DESC, id DESC, review_style_id);
  CREATE INDEX IF NOT EXISTS review_search ON review_records(
    ts DESC, id DESC, review_style_id, source_name, public_id, output_path, review_style_title,
    review_mode_title, review_mode_id);

  PRAGMA user_version = 1;
)";

const Regex RE_WORD{UR"(\S+)"};
const Regex RE_LIKE_SPECIAL{UR"([%_\\])"};

// SQLite would make the file readable by all. Its journal takes the permissions of the file.
void create_owner_only(const Path& path) {
  constexpr auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  QFile file(path);
  // NewOnly fails for a file that exists, and only then are its permissions looked at and
  // narrowed. A failure to create the file is not reported here but shows when the database is
  // opened.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions) && is_file(path) &&
      file.permissions().testAnyFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther)) {
    file.setPermissions(permissions);
  }
}

int bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    return sqlite3_bind_int64(statement, index, *integer);
  }
  if (const auto* real = std::get_if<double>(&value)) return sqlite3_bind_double(statement, index, *real);
  if (const auto* text = std::get_if<std::string>(&value)) {
    // SQLITE_STATIC makes SQLite use the string in place, so the values must stay alive and
    // unchanged while the statement runs; execute holds them by reference that long.
    return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  return sqlite3_bind_null(statement, index);
}

// The columns convert whatever spells a number as it is stored, so text that is left spells none.
void require_number(sqlite3_stmt* statement, int index) {
  // In an INTEGER column "12" is kept as the number 12, while "abc" stays text and is refused.
  // NULL and empty text pass and read as 0.
  const int type = sqlite3_column_type(statement, index);
  if ((type == SQLITE_TEXT || type == SQLITE_BLOB) && sqlite3_column_bytes(statement, index) > 0) {
    throw Error("历史记录已损坏。");
  }
}

}  // namespace

Path ledger_path() {
  return data_dir() / "records.db";
}

SqlCondition both(SqlCondition first, const SqlCondition& second) {
  // "a = ?" and "b = ?" give "a = ? AND b = ?", with the parameters in the same order. No brackets
  // are added, so a part that uses OR must bring its own.
  if (!first.text.empty() && !second.text.empty()) first.text += " AND ";
  first.text += second.text;
  first.parameters.insert(first.parameters.end(), second.parameters.begin(), second.parameters.end());
  return first;
}

SqlCondition fuzzy_like_sql(std::span<const std::string_view> columns, std::string_view search) {
  SqlCondition condition;
  const Text words = from_utf8(search);
  // Each word must occur in at least one column. For "x 50%" over two columns, a group for each
  // word is joined by AND, and the parameters are %x%, %x%, %50\%%, %50\%%; the backslash makes
  // the typed percent sign an ordinary character. A blank search gives an empty condition.
  for (const Match& word : RE_WORD.find_all(words)) {
    const Text literal =
        RE_LIKE_SPECIAL.replace(word.text(), [](const Match& match) { return concat(U"\\", match.text()); });
    SqlCondition in_any_column;
    for (const std::string_view column : columns) {
      in_any_column.text += in_any_column.text.empty() ? "(" : " OR ";
      in_any_column.text.append(column).append(" LIKE ? ESCAPE '\\'");
      in_any_column.parameters.emplace_back("%" + to_utf8(literal) + "%");
    }
    in_any_column.text += ")";
    condition = both(std::move(condition), in_any_column);
  }
  return condition;
}

std::string json_column_text(const Json& value) {
  if (!value.is_structured()) return dump_json(value);
  std::string members;
  for (const auto& item : value.items()) {
    // The separators carry a space at each depth, so {"a":[1,2]} becomes {"a": [1, 2]}.
    if (!members.empty()) members += ", ";
    if (value.is_object()) members += dump_json(item.key()) + ": ";
    members += json_column_text(item.value());
  }
  return value.is_object() ? "{" + members + "}" : "[" + members + "]";
}

Json json_column_array(std::string_view raw) {
  std::optional<Json> value = parse_json(raw);
  return value && value->is_array() ? std::move(*value) : Json::array();
}

std::string Row::text(std::string_view column) const {
  const int index = index_of(column);
  const unsigned char* bytes = sqlite3_column_text(statement_, index);
  // The length is asked for after sqlite3_column_text, which may convert the value and so change
  // it. Taking it also keeps text beyond a NUL.
  return bytes ? std::string(bytes, bytes + sqlite3_column_bytes(statement_, index)) : std::string();
}

double Row::real(std::string_view column) const {
  const int index = index_of(column);
  require_number(statement_, index);
  return sqlite3_column_double(statement_, index);
}

std::int64_t Row::integer(std::string_view column) const {
  const int index = index_of(column);
  require_number(statement_, index);
  return sqlite3_column_int64(statement_, index);
}

int Row::index_of(std::string_view column) const {
  for (int index = 0; index < sqlite3_column_count(statement_); ++index) {
    if (column == sqlite3_column_name(statement_, index)) return index;
  }
  // Not an Error, so the handlers that treat an unreadable database as empty do not hide a
  // misspelt column.
  throw std::logic_error("the query has no column " + std::string(column));
}

LedgerDb::LedgerDb(const Path& path) : connection_(nullptr, sqlite3_close) {
  // Has to come first: without SQLITE_OPEN_CREATE, the open below fails for a missing file.
  create_owner_only(path);
  sqlite3* opened = nullptr;
  const int status = sqlite3_open_v2(path_to_utf8(path).c_str(), &opened,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite may hand back a connection even when opening fails, so it is owned before the status is
  // checked and gets closed either way.
  connection_.reset(opened);
  check(status);
  sqlite3_busy_timeout(opened, BUSY_TIMEOUT_MS);
  execute("PRAGMA secure_delete = ON");

  bool has_tables = false;
  execute("PRAGMA user_version", {}, [&](const Row& row) { has_tables = row.integer("user_version") > 0; });
  // The schema sets user_version last and within the write, so an interrupted setup leaves 0 and
  // is run again. IF NOT EXISTS covers a second process that also saw 0. sqlite3_exec is needed
  // because execute runs a single statement.
  if (!has_tables) write([&] { check(sqlite3_exec(opened, SCHEMA, nullptr, nullptr, nullptr)); });
}

void LedgerDb::execute(const std::string& sql, const SqlValues& parameters,
                       const std::function<void(const Row&)>& visit) {
  sqlite3_stmt* prepared = nullptr;
  check(sqlite3_prepare_v2(connection_.get(), sql.c_str(), -1, &prepared, nullptr));
  const Handle<sqlite3_stmt, sqlite3_finalize> statement(prepared);
  int index = 0;
  for (const SqlValue& value : parameters) check(bind(prepared, ++index, value));

  int status = SQLITE_OK;
  while ((status = sqlite3_step(prepared)) == SQLITE_ROW) {
    // The Row reads from the statement itself, so a visitor must copy what it wants to keep before
    // the next step.
    if (visit) visit(Row(prepared));
  }
  if (status != SQLITE_DONE) check(status);
}

void LedgerDb::transact(const char* begin, const std::function<void()>& work) {
  execute(begin);
  try {
    work();
    // Inside the try, so a failed commit is rolled back as well.
    execute("COMMIT");
  } catch (...) {
    // Its status is ignored, so an error from the rollback cannot replace the exception being
    // passed on.
    sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void LedgerDb::check(int status) const {
  if (status == SQLITE_OK) return;
  throw Error(std::string("无法读写历史记录，请检查磁盘空间和文件夹权限（") + sqlite3_errstr(status) +
              "）。");
}

}  // namespace velmora::records
