#include "server/store/sqlite_connection.h"

#include <sqlite3.h>

#include "server/store/store_error.h"

namespace mox::store {
namespace {

constexpr int kBusyTimeoutMs = 5000;

void bind_param(sqlite3_stmt* statement, int index, const SqlParam& param) {
  if (std::holds_alternative<std::monostate>(param)) {
    sqlite3_bind_null(statement, index);
  } else if (const auto* integer = std::get_if<std::int64_t>(&param)) {
    sqlite3_bind_int64(statement, index, *integer);
  } else if (const auto* real = std::get_if<double>(&param)) {
    sqlite3_bind_double(statement, index, *real);
  } else {
    const auto text = std::get<std::string_view>(param);
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
}

SqlCell read_cell(sqlite3_stmt* statement, int column, ColumnType type) {
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::monostate{};
  switch (type) {
    case ColumnType::Integer:
      return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case ColumnType::Float:
      return sqlite3_column_double(statement, column);
    case ColumnType::Text:
      break;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Resets a statement on every way out, so that its read transaction never outlives the call.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace

void keep_no_sqlite_memory_statistics() {
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

SqliteConnection::SqliteConnection(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr); code != SQLITE_OK) {
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    sqlite3_close(db_);
    throw StoreError(StoreError::Kind::Unavailable, "cannot open " + path + ": " + message);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db_, 1);
  // NORMAL is durable across application crashes in WAL mode; only a power cut may lose the last
  // commits, which is the right trade for counters and rankings.
  execute("PRAGMA journal_mode=WAL");
  execute("PRAGMA synchronous=NORMAL");
  // Once the log starts over, its file shrinks back to this size (1.5 GiB), past the length the
  // checkpointer lets it reach under steady writes: a log that starts over in place reuses its
  // blocks, while cutting a gigabyte off it stalls the next commit for most of a second (more on
  // a disk that discards freed blocks). Only a log that a burst made longer still shrinks.
  execute("PRAGMA journal_size_limit=1610612736");
  execute("PRAGMA temp_store=MEMORY");
  // No memory map: each connection would map the whole file, and the process's resident size would
  // count the shared pages once per connection. The page cache serves the reads instead.
  execute("PRAGMA mmap_size=0");
  // A small page cache (2 MiB): a connection drops all of it whenever another has committed, and
  // dropping and refilling a large one after every write (freeing, trimming and faulting in tens of
  // megabytes, in every reading connection at once) stalls the readers for tens of milliseconds.
  // The pages themselves stay in the system's cache. The one writer, whose cache its own commits
  // keep, is given a large one.
  execute("PRAGMA cache_size=-2048");
}

SqliteConnection::~SqliteConnection() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteConnection::fail(int code, const std::string& what) {
  const int primary = code & 0xff;
  if (primary == SQLITE_CONSTRAINT) throw SqlUniqueViolation(sqlite3_errmsg(db_));
  const auto kind = (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_FULL ||
                     primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)
                        ? StoreError::Kind::Unavailable
                        : StoreError::Kind::Internal;
  throw StoreError(kind, what + ": " + sqlite3_errmsg(db_));
}

void SqliteConnection::execute(const std::string& sql) {
  char* error = nullptr;
  if (const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error); code != SQLITE_OK) {
    sqlite3_free(error);
    fail(code, "SQLite statement failed");
  }
}

sqlite3_stmt* SqliteConnection::prepared(const std::string& sql) {
  if (const auto found = statements_.find(sql); found != statements_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  const int code = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (code != SQLITE_OK) fail(code, "SQLite prepare failed");
  statements_.emplace(sql, statement);
  return statement;
}

SqlRows SqliteConnection::query(const std::string& sql, std::span<const SqlParam> params,
                                std::span<const ColumnType> columns) {
  sqlite3_stmt* statement = prepared(sql);
  const StatementUse use(statement);
  for (std::size_t i = 0; i < params.size(); ++i) bind_param(statement, static_cast<int>(i + 1), params[i]);
  SqlRows rows{.columns = columns.size(), .cells = {}};
  while (true) {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) break;
    if (code != SQLITE_ROW) fail(code, "SQLite query failed");
    for (std::size_t c = 0; c < columns.size(); ++c) {
      rows.cells.push_back(read_cell(statement, static_cast<int>(c), columns[c]));
    }
  }
  steps_ += static_cast<std::uint64_t>(sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 1));
  return rows;
}

void SqliteConnection::insert_many(std::string_view table, std::span<const std::string> columns,
                                   const std::function<bool(std::vector<SqlParam>&)>& next) {
  std::string sql = "INSERT INTO \"" + std::string(table) + "\" (";
  std::string values;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    sql += (i == 0 ? "\"" : ", \"") + columns[i] + "\"";
    values += (i == 0 ? "?" : ", ?") + std::to_string(i + 1);
  }
  sql += ") VALUES (" + values + ")";
  sqlite3_stmt* statement = prepared(sql);
  std::vector<SqlParam> row;
  while (true) {
    row.clear();
    if (!next(row)) break;
    const StatementUse use(statement);
    for (std::size_t i = 0; i < row.size(); ++i) bind_param(statement, static_cast<int>(i + 1), row[i]);
    if (const int code = sqlite3_step(statement); code != SQLITE_DONE) fail(code, "SQLite insert failed");
  }
}

}  // namespace mox::store
