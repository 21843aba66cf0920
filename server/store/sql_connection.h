#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mox::store {

enum class Dialect { Sqlite, Postgres };
enum class ColumnType { Text, Integer, Float };

using SqlParam = std::variant<std::monostate, std::int64_t, double, std::string_view>;  // monostate = NULL
using SqlCell = std::variant<std::monostate, std::int64_t, double, std::string>;        // monostate = NULL

// Result rows, row after row, `columns` cells each.
struct SqlRows {
  std::size_t columns = 0;
  std::vector<SqlCell> cells;

  std::size_t size() const { return columns == 0 ? 0 : cells.size() / columns; }
  const SqlCell& at(std::size_t row, std::size_t column) const { return cells[row * columns + column]; }
};

// Thrown when an insert or update breaks a unique constraint.
struct SqlUniqueViolation : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One database connection. Not thread-safe: the pool hands it to one thread at a time. SQL text
// comes only from the fixed schema; every value travels as a bound parameter. Failures other than
// SqlUniqueViolation throw StoreError (Unavailable when the database is busy or unreachable).
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;

  // Runs a statement without parameters or results (schema, transactions).
  virtual void execute(const std::string& sql) = 0;
  // Runs a statement, prepared once per connection and kept by its text; result cells are converted
  // to `columns`.
  virtual SqlRows query(const std::string& sql, std::span<const SqlParam> params,
                        std::span<const ColumnType> columns) = 0;
  // Appends rows to a table as fast as the engine can: next fills one row (cells in the order of
  // `columns`; string views stay valid until the next call) and returns false when none remain.
  virtual void insert_many(std::string_view table, std::span<const std::string> columns,
                           const std::function<bool(std::vector<SqlParam>&)>& next) = 0;
};

}  // namespace mox::store
