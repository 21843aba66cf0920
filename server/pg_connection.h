#pragma once

#include <string>
#include <unordered_map>

#include "server/store/sql_connection.h"

struct pg_conn;

namespace mox::store {

// A libpq connection to PostgreSQL. A connection found broken is reset before its next use, so a
// database restart costs the requests in flight, not the server.
class PgConnection final : public SqlConnection {
 public:
  explicit PgConnection(const std::string& url);
  ~PgConnection() override;
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  void execute(const std::string& sql) override;
  SqlRows query(const std::string& sql, std::span<const SqlParam> params,
                std::span<const ColumnType> columns) override;
  void insert_many(std::string_view table, std::span<const std::string> columns,
                   const std::function<bool(std::vector<SqlParam>&)>& next) override;

 private:
  void ensure_connected();
  const std::string& prepared(const std::string& sql, int param_count);

  pg_conn* conn_ = nullptr;
  std::unordered_map<std::string, std::string> statements_;  // SQL text -> prepared statement name
};

}  // namespace mox::store
