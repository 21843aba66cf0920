#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "server/store/sql_connection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mox::store {

// A connection to a SQLite file in WAL mode, so that readers on other connections never wait for
// the one writer. Busy databases are waited on for a few seconds before Unavailable is thrown.
class SqliteConnection final : public SqlConnection {
 public:
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  void execute(const std::string& sql) override;
  SqlRows query(const std::string& sql, std::span<const SqlParam> params,
                std::span<const ColumnType> columns) override;
  void insert_many(std::string_view table, std::span<const std::string> columns,
                   const std::function<bool(std::vector<SqlParam>&)>& next) override;

  // The work of every query run so far, in SQLite's own measure: steps of its virtual machine,
  // which grow with every index entry and row a statement reads. May be read from any thread.
  std::uint64_t steps() const { return steps_.load(); }

 private:
  sqlite3_stmt* prepared(const std::string& sql);
  [[noreturn]] void fail(int code, const std::string& what);

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
  std::atomic<std::uint64_t> steps_{0};
};

// Turns SQLite's memory statistics off for the whole process. Their upkeep takes one lock shared by
// every allocation of every connection, and a connection refills its page cache afresh after each
// commit of another: at the server's load the readers then queue on that lock for tens of
// milliseconds. Works only before SQLite's first use in the process; later it changes nothing.
void keep_no_sqlite_memory_statistics();

}  // namespace mox::store
