#include "server/pg_connection.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstring>
#include <memory>

#include "server/store/store_error.h"

namespace mox::store {
namespace {

// The SQLSTATE that fail turns into SqlUniqueViolation, which RecordStore::create catches to try
// another objectId.
constexpr const char* kUniqueViolation = "23505";
// Rows gather in memory up to this size before they are sent. The check comes after a whole row,
// so a buffer can exceed it by part of a row.
constexpr std::size_t kCopyChunkBytes = 1 << 20;

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// libpq's default processor would print every notice to stderr.
void ignore_notice(void*, const char*) {}

// Without a result the message comes from the connection. libpq ends its messages with a newline,
// which is cut off so that the text fits into a longer line.
std::string error_text(PGconn* conn, const PGresult* result) {
  const char* message = result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(conn);
  std::string text = message != nullptr ? message : "unknown error";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Copies the message into the exception before unwinding, since the caller's Result frees the
// PGresult on the way out. Besides the classes named below, 40001 (serialization failure) and
// 40P01 (deadlock) count as passing, because the same work may succeed when run again.
[[noreturn]] void fail(PGconn* conn, const PGresult* result, const std::string& what) {
  const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  if (state != nullptr && std::strcmp(state, kUniqueViolation) == 0) {
    throw SqlUniqueViolation(error_text(conn, result));
  }
  // Class 08 is a connection exception, 53 insufficient resources, 57 an operator intervention
  // (shutdown, cancel): all of them pass, so the caller may try again later.
  const bool transient =
      PQstatus(conn) != CONNECTION_OK ||
      (state != nullptr && (std::strncmp(state, "08", 2) == 0 || std::strncmp(state, "53", 2) == 0 ||
                            std::strncmp(state, "57", 2) == 0 || std::strcmp(state, "40001") == 0 ||
                            std::strcmp(state, "40P01") == 0));
  throw StoreError(transient ? StoreError::Kind::Unavailable : StoreError::Kind::Internal,
                   what + ": " + error_text(conn, result));
}

// NULL and empty text both give an empty string here, so callers must look for monostate
// themselves: query sends a null pointer and insert_many writes a marker.
std::string param_text(const SqlParam& param) {
  if (std::holds_alternative<std::monostate>(param)) return {};
  if (const auto* text = std::get_if<std::string_view>(&param)) return std::string(*text);
  // Large enough for both kinds: an int64 takes at most 20 characters and the shortest exact form
  // of a double at most 24.
  char buffer[32];
  const auto end = std::holds_alternative<std::int64_t>(param)
                       ? std::to_chars(buffer, buffer + sizeof buffer, std::get<std::int64_t>(param)).ptr
                       : std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(param)).ptr;
  return std::string(buffer, end);
}

// The cells arrive in text format. Text that does not start with a number leaves the value at 0
// rather than raising an error.
SqlCell parse_cell(const char* text, int length, ColumnType type) {
  switch (type) {
    case ColumnType::Integer: {
      std::int64_t value = 0;
      std::from_chars(text, text + length, value);
      return value;
    }
    case ColumnType::Float: {
      double value = 0;
      std::from_chars(text, text + length, value);
      return value;
    }
    case ColumnType::Text:
      break;
  }
  return std::string(text, static_cast<std::size_t>(length));
}

// COPY's text format: backslash escapes for the characters that delimit rows and columns.
void append_copy_text(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      // Left single, a backslash followed by N in a user's text would be read as NULL.
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

PgConnection::PgConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
  if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
    const std::string message = conn_ != nullptr ? error_text(conn_, nullptr) : "out of memory";
    // The destructor does not run when a constructor throws, so the connection is freed here,
    // after its message has been copied. PQfinish is needed even for a failed connection and
    // accepts null.
    PQfinish(conn_);
    throw StoreError(StoreError::Kind::Unavailable, "cannot connect to PostgreSQL: " + message);
  }
  PQsetNoticeProcessor(conn_, ignore_notice, nullptr);
}

PgConnection::~PgConnection() {
  PQfinish(conn_);
}

// PQstatus only reports what libpq already knows and does not ask the server. The command that
// meets a broken connection therefore fails, and the next one reconnects here.
void PgConnection::ensure_connected() {
  if (PQstatus(conn_) == CONNECTION_OK) return;
  statements_.clear();  // prepared statements die with the session
  PQreset(conn_);
  if (PQstatus(conn_) != CONNECTION_OK) {
    throw StoreError(StoreError::Kind::Unavailable, "PostgreSQL unreachable: " + error_text(conn_, nullptr));
  }
}

void PgConnection::execute(const std::string& sql) {
  ensure_connected();
  const Result result(PQexec(conn_, sql.c_str()));
  const auto status = PQresultStatus(result.get());
  // A statement that returns rows is fine too, such as the advisory lock SELECT in
  // RecordStore::open; its rows are dropped.
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    fail(conn_, result.get(), "PostgreSQL statement failed");
}

const std::string& PgConnection::prepared(const std::string& sql, int param_count) {
  if (const auto found = statements_.find(sql); found != statements_.end()) return found->second;
  // Names run s0, s1 and so on. Entries are only ever removed all together, when the session ends,
  // so a name cannot come up twice within a session. A failed prepare adds no entry and leaves its
  // name free.
  std::string name = "s" + std::to_string(statements_.size());
  const Result result(PQprepare(conn_, name.c_str(), sql.c_str(), param_count, nullptr));
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
    fail(conn_, result.get(), "PostgreSQL prepare failed");
  return statements_.emplace(sql, std::move(name)).first->second;
}

SqlRows PgConnection::query(const std::string& sql, std::span<const SqlParam> params,
                            std::span<const ColumnType> columns) {
  ensure_connected();
  const std::string& name = prepared(sql, static_cast<int>(params.size()));
  std::vector<std::string> texts;
  texts.reserve(params.size());
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const SqlParam& param : params) texts.push_back(param_text(param));
  // Pointers are taken in a second pass, when all the strings are in place. They must stay alive
  // and unmoved until PQexecPrepared returns.
  for (std::size_t i = 0; i < params.size(); ++i) {
    values.push_back(std::holds_alternative<std::monostate>(params[i]) ? nullptr : texts[i].c_str());
  }
  // The final 0 asks for results as text, which is what parse_cell reads.
  const Result result(PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(),
                                     nullptr, nullptr, 0));
  const auto status = PQresultStatus(result.get());
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
    fail(conn_, result.get(), "PostgreSQL query failed");
  SqlRows rows{.columns = columns.size(), .cells = {}};
  const int count = PQntuples(result.get());
  // The width is compared only when there are rows, so an INSERT without returned rows passes with
  // an empty column list.
  if (count > 0 && static_cast<std::size_t>(PQnfields(result.get())) != columns.size()) {
    throw StoreError(StoreError::Kind::Internal, "PostgreSQL returned an unexpected number of columns");
  }
  rows.cells.reserve(static_cast<std::size_t>(count) * columns.size());
  for (int r = 0; r < count; ++r) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const int column = static_cast<int>(c);
      if (PQgetisnull(result.get(), r, column)) {
        rows.cells.emplace_back(std::monostate{});
      } else {
        rows.cells.push_back(parse_cell(PQgetvalue(result.get(), r, column),
                                        PQgetlength(result.get(), r, column), columns[c]));
      }
    }
  }
  return rows;
}

// Calls next with an empty row until it returns false. The values are copied into the buffer
// before the following call, so next may reuse the strings its views point to.
void PgConnection::insert_many(std::string_view table, std::span<const std::string> columns,
                               const std::function<bool(std::vector<SqlParam>&)>& next) {
  ensure_connected();
  std::string sql = "COPY \"" + std::string(table) + "\" (";
  for (std::size_t i = 0; i < columns.size(); ++i) sql += (i == 0 ? "\"" : ", \"") + columns[i] + "\"";
  sql += ") FROM STDIN";
  {
    const Result result(PQexec(conn_, sql.c_str()));
    if (PQresultStatus(result.get()) != PGRES_COPY_IN) fail(conn_, result.get(), "PostgreSQL COPY failed");
  }
  std::string buffer;
  const auto flush = [&] {
    if (PQputCopyData(conn_, buffer.data(), static_cast<int>(buffer.size())) != 1) {
      fail(conn_, nullptr, "PostgreSQL COPY failed");
    }
    buffer.clear();
  };
  std::vector<SqlParam> row;
  while (true) {
    row.clear();
    if (!next(row)) break;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i != 0) buffer += '\t';
      if (std::holds_alternative<std::monostate>(row[i])) {
        buffer += "\\N";
      } else if (const auto* text = std::get_if<std::string_view>(&row[i])) {
        append_copy_text(buffer, *text);
      } else {
        buffer += param_text(row[i]);
      }
    }
    buffer += '\n';
    if (buffer.size() >= kCopyChunkBytes) flush();
  }
  if (!buffer.empty()) flush();
  // This only marks the end of the data. Whether the rows were accepted, duplicates included, is
  // known from the result that follows, and results must be read until null before the connection
  // can take another command.
  if (PQputCopyEnd(conn_, nullptr) != 1) fail(conn_, nullptr, "PostgreSQL COPY failed");
  const Result result(PQgetResult(conn_));
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) fail(conn_, result.get(), "PostgreSQL COPY failed");
  while (PGresult* rest = PQgetResult(conn_)) PQclear(rest);
}

}  // namespace mox::store
