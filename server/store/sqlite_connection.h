#pragma once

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

 private:
  sqlite3_stmt* prepared(const std::string& sql);
  [[noreturn]] void fail(int code, const std::string& what);

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace mox::store
