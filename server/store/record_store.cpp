#include "server/store/record_store.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

#include "server/pg_connection.h"
#include "server/store/connection_pool.h"
#include "server/store/iso_date.h"
#include "server/store/json_text.h"
#include "server/store/key_hash.h"
#include "server/store/object_id.h"
#include "server/store/page_starts.h"
#include "server/store/sql_builder.h"
#include "server/store/sqlite_connection.h"

namespace mox::store {
namespace {

using Kind = StoreError::Kind;

constexpr std::size_t kMinKeyLength = 16;
constexpr std::size_t kMaxKeyLength = 256;
// Below this skip count stepping over the records is about as cheap as finding a remembered start.
constexpr std::int64_t kRememberedSkip = 64;
constexpr int kMaxLimit = 100;
constexpr int kObjectIdAttempts = 4;
constexpr std::int64_t kCountLifetimeMs = 2000;
// Arbitrary but fixed, so that every server process on one PostgreSQL database takes the same lock.
constexpr std::int64_t kSchemaLockId = 0x4d6f785175657374;

const std::optional<Value> kUnset;

std::string field_label(const RecordClass& record_class, std::size_t field) {
  return "\"" + std::string(record_class.fields[field].name) + "\"";
}

void check_text(const RecordClass& record_class, std::size_t field, const std::string& text) {
  const FieldDef& definition = record_class.fields[field];
  if (text.size() > definition.max_bytes) {
    throw StoreError(Kind::BadRequest, field_label(record_class, field) + " is longer than " +
                                           std::to_string(definition.max_bytes) + " bytes");
  }
  if (text.find('\0') != std::string::npos || !is_valid_utf8(text)) {
    throw StoreError(Kind::BadRequest, field_label(record_class, field) + " must be UTF-8 text without NUL");
  }
}

void check_change(const RecordClass& record_class, const FieldChange& change) {
  if (change.field >= record_class.fields.size()) throw StoreError(Kind::BadRequest, "no such field");
  const FieldDef& definition = record_class.fields[change.field];
  const std::string label = field_label(record_class, change.field);
  if (change.increment && definition.type != FieldType::Integer && definition.type != FieldType::Float) {
    throw StoreError(Kind::BadRequest, label + " is not a number and cannot be incremented");
  }
  switch (definition.type) {
    case FieldType::Text:
      if (const auto* text = std::get_if<std::string>(&change.value))
        return check_text(record_class, change.field, *text);
      break;
    case FieldType::Integer:
      if (const auto* integer = std::get_if<std::int64_t>(&change.value)) {
        if (*integer < kIntegerMin || *integer > kIntegerMax) {
          throw StoreError(Kind::BadRequest, label + " must be a 32-bit integer");
        }
        return;
      }
      break;
    case FieldType::Float:
      if (const auto* real = std::get_if<double>(&change.value)) {
        if (!std::isfinite(*real) || std::fabs(*real) > kFloatLimit) {
          throw StoreError(Kind::BadRequest, label + " must be a finite number of at most 1e15");
        }
        return;
      }
      break;
    case FieldType::Date:
      if (const auto* date = std::get_if<Date>(&change.value)) {
        if (date->ms < kEarliestDateMs || date->ms > kLatestDateMs) {
          throw StoreError(Kind::BadRequest, label + " must lie in the years 0000 to 9999");
        }
        return;
      }
      break;
  }
  throw StoreError(Kind::BadRequest, label + " must be " + field_type_name(definition.type));
}

void check_changes(const RecordClass& record_class, std::span<const FieldChange> changes) {
  for (std::size_t i = 0; i < changes.size(); ++i) {
    check_change(record_class, changes[i]);
    for (std::size_t k = 0; k < i; ++k) {
      if (changes[k].field == changes[i].field) {
        throw StoreError(Kind::BadRequest, field_label(record_class, changes[i].field) + " is changed twice");
      }
    }
  }
}

void check_key(std::string_view key, const char* action) {
  if (key.empty()) throw StoreError(Kind::Unauthorized, std::string(action) + " needs the creator's key");
  if (!is_valid_key(key)) {
    throw StoreError(Kind::Unauthorized, "a key is 16 to 256 visible ASCII characters");
  }
}

// A change anyone may make: raising or lowering a public counter by one (a play, a clear, a star
// given or taken back).
bool is_public_change(const RecordClass& record_class, const FieldChange& change) {
  if (!change.increment || !record_class.fields[change.field].public_counter()) return false;
  const auto* amount = std::get_if<std::int64_t>(&change.value);
  return amount != nullptr && *amount >= -1 && *amount <= 1;
}

SqlParam unset_param(FieldType type) {
  switch (type) {
    case FieldType::Integer:
    case FieldType::Date:
      return kUnsetInteger;
    case FieldType::Float:
      return kUnsetFloat;
    case FieldType::Text:
      break;
  }
  return std::monostate{};
}

SqlParam value_param(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return std::string_view(*text);
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
  if (const auto* real = std::get_if<double>(&value)) return *real;
  return std::get<Date>(value).ms;
}

SqlParam cell_param(const SqlCell& cell) {
  if (const auto* text = std::get_if<std::string>(&cell)) return std::string_view(*text);
  if (const auto* integer = std::get_if<std::int64_t>(&cell)) return *integer;
  if (const auto* real = std::get_if<double>(&cell)) return *real;
  return std::monostate{};
}

std::optional<Value> field_value(FieldType type, const SqlCell& cell) {
  switch (type) {
    case FieldType::Text:
      if (const auto* text = std::get_if<std::string>(&cell)) return Value(*text);
      return std::nullopt;
    case FieldType::Integer:
      if (const auto* integer = std::get_if<std::int64_t>(&cell);
          integer != nullptr && *integer != kUnsetInteger) {
        return Value(*integer);
      }
      return std::nullopt;
    case FieldType::Date:
      if (const auto* integer = std::get_if<std::int64_t>(&cell);
          integer != nullptr && *integer != kUnsetInteger) {
        return Value(Date{*integer});
      }
      return std::nullopt;
    case FieldType::Float:
      break;
  }
  if (const auto* real = std::get_if<double>(&cell); real != nullptr && *real != kUnsetFloat)
    return Value(*real);
  return std::nullopt;
}

std::int64_t cell_integer(const SqlCell& cell) {
  const auto* integer = std::get_if<std::int64_t>(&cell);
  return integer != nullptr ? *integer : 0;
}

std::string cell_text(const SqlCell& cell) {
  const auto* text = std::get_if<std::string>(&cell);
  return text != nullptr ? *text : std::string();
}

Record to_record(const RecordClass& record_class, const SqlRows& rows, std::size_t row) {
  Record record;
  record.record_class = &record_class;
  record.object_id = cell_text(rows.at(row, 0));
  record.created_at = Date{cell_integer(rows.at(row, 1))};
  record.updated_at = Date{cell_integer(rows.at(row, 2))};
  record.fields.reserve(record_class.fields.size());
  for (std::size_t f = 0; f < record_class.fields.size(); ++f) {
    record.fields.push_back(field_value(record_class.fields[f].type, rows.at(row, 3 + f)));
  }
  return record;
}

// A write transaction on a leased connection, rolled back unless committed. SQLite takes the write
// lock at its start, so that a transaction never fails half way for want of it.
class Transaction {
 public:
  Transaction(SqlConnection& connection, Dialect dialect) : connection_(connection) {
    connection_.execute(dialect == Dialect::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
  }
  ~Transaction() {
    if (open_) {
      try {
        connection_.execute("ROLLBACK");
      } catch (const StoreError&) {
        // The connection is broken; the database has dropped the transaction with it.
      }
    }
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit() {
    connection_.execute("COMMIT");
    open_ = false;
  }

 private:
  SqlConnection& connection_;
  bool open_ = true;
};

// A stable 64-bit hash (FNV-1a), the same in every server process on one database.
std::int64_t stable_hash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return static_cast<std::int64_t>(hash);
}

// Refuses a unique value that a record of another key holds. On PostgreSQL the value is locked
// first, so that two processes cannot both find it free.
void check_unique(SqlConnection& connection, Dialect dialect, const RecordClass& record_class,
                  std::span<const FieldChange> changes, std::string_view owner) {
  for (const FieldChange& change : changes) {
    const FieldDef& field = record_class.fields[change.field];
    if (!field.unique) continue;
    const auto& value = std::get<std::string>(change.value);
    if (dialect == Dialect::Postgres) {
      const SqlParam lock[] = {stable_hash(record_class.name + '\x1f' + field.name + '\x1f' + value)};
      const ColumnType nothing[] = {ColumnType::Text};
      connection.query("SELECT pg_advisory_xact_lock($1::bigint)", lock, nothing);
    }
    const SqlParam params[] = {std::string_view(value), owner};
    const ColumnType text[] = {ColumnType::Text};
    if (connection.query(taken_sql(dialect, record_class, change.field), params, text).size() > 0) {
      throw StoreError(Kind::Taken, field_label(record_class, change.field) + " \"" + value +
                                        "\" belongs to another player; choose another one");
    }
  }
}

// Write stamps of one class: a counter per field, bumped after every write that sets or raises it,
// and one for creates, which move records in every order.
struct ClassStamps {
  explicit ClassStamps(std::size_t fields) : by_field(fields) {}
  std::atomic<std::uint64_t> creates{0};
  // How many records the class holds, so that a skip past the end is answered without reading any.
  // Nothing is ever deleted; on PostgreSQL other processes may add records, so there the count is
  // taken again when it is older than kCountLifetime and a skip lies past it.
  std::atomic<std::int64_t> records{0};
  std::atomic<std::int64_t> counted_at_ms{0};
  std::vector<std::atomic<std::uint64_t>> by_field;
};

}  // namespace

const std::optional<Value>& Record::get(std::string_view field_name) const {
  if (record_class == nullptr) return kUnset;
  const auto index = record_class->field_index(field_name);
  return index && *index < fields.size() ? fields[*index] : kUnset;
}

bool is_valid_key(std::string_view key) {
  if (key.size() < kMinKeyLength || key.size() > kMaxKeyLength) return false;
  for (const char c : key) {
    if (c < '!' || c > '~') return false;
  }
  return true;
}

struct RecordStore::Impl {
  Impl(ClassTable classes_in, Dialect dialect_in, std::vector<std::unique_ptr<SqlConnection>> connections,
       StoreOptions options)
      : classes(std::move(classes_in)),
        connection_count(connections.size()),
        dialect(dialect_in),
        pool(std::move(connections)),
        page_starts(options.page_start_lifetime) {
    for (const RecordClass& record_class : classes.classes()) {
      stamps.push_back(std::make_unique<ClassStamps>(record_class.fields.size()));
    }
  }

  ClassStamps& stamps_of(const RecordClass& record_class) {
    return *stamps[static_cast<std::size_t>(&record_class - classes.classes().data())];
  }

  std::uint64_t query_stamp(const RecordClass& record_class, const Query& query) {
    ClassStamps& of_class = stamps_of(record_class);
    std::uint64_t stamp = of_class.creates.load();
    if (query.order_field) stamp += of_class.by_field[*query.order_field].load();
    if (query.equal_field) stamp += of_class.by_field[*query.equal_field].load();
    return stamp;
  }

  ClassTable classes;
  // SQLite has one writer at a time: this process's writers queue here instead of polling the
  // database's lock.
  std::mutex writer;
  std::size_t connection_count = 0;
  Dialect dialect;
  ConnectionPool pool;
  PageStarts page_starts;
  std::vector<std::unique_ptr<ClassStamps>> stamps;

  void count(const RecordClass& record_class, SqlConnection& connection) {
    const ColumnType integer[] = {ColumnType::Integer};
    const SqlRows rows = connection.query("SELECT COUNT(*) FROM \"" + record_class.name + "\"", {}, integer);
    ClassStamps& of_class = stamps_of(record_class);
    of_class.records.store(rows.size() > 0 ? cell_integer(rows.at(0, 0)) : 0);
    of_class.counted_at_ms.store(now().ms);
  }

  // True when SKIP lies past the last record of the class.
  bool past_the_end(const RecordClass& record_class, std::int64_t skip) {
    ClassStamps& of_class = stamps_of(record_class);
    if (skip < of_class.records.load()) return false;
    if (dialect == Dialect::Postgres && now().ms - of_class.counted_at_ms.load() > kCountLifetimeMs) {
      auto connection = pool.acquire();
      count(record_class, *connection);
    }
    return skip >= of_class.records.load();
  }
};

Database sqlite_database(const std::string& path) {
  return Database{.dialect = Dialect::Sqlite,
                  .connect = [path] { return std::make_unique<SqliteConnection>(path); }};
}

RecordStore::RecordStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RecordStore::~RecordStore() = default;

const ClassTable& RecordStore::classes() const {
  return impl_->classes;
}

std::size_t RecordStore::connection_count() const {
  return impl_->connection_count;
}

std::unique_ptr<RecordStore> RecordStore::open(ClassTable classes, const Database& database,
                                               StoreOptions options) {
  const bool pg = database.dialect == Dialect::Postgres;
  std::size_t count = options.connections;
  if (count == 0) count = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::unique_ptr<SqlConnection>> connections;
  connections.push_back(database.connect());
  SqlConnection& first = *connections.front();
  if (pg) first.execute("SELECT pg_advisory_lock(" + std::to_string(kSchemaLockId) + ")");
  first.execute(create_votes_sql(database.dialect));
  for (const RecordClass& record_class : classes.classes()) {
    first.execute(create_table_sql(database.dialect, record_class));
    for (const std::string& sql : create_index_sql(record_class)) first.execute(sql);
  }
  if (pg) first.execute("SELECT pg_advisory_unlock(" + std::to_string(kSchemaLockId) + ")");
  while (connections.size() < count) connections.push_back(database.connect());
  auto impl = std::make_unique<Impl>(std::move(classes), database.dialect, std::move(connections), options);
  {
    auto connection = impl->pool.acquire();
    for (const RecordClass& record_class : impl->classes.classes()) impl->count(record_class, *connection);
  }
  return std::unique_ptr<RecordStore>(new RecordStore(std::move(impl)));
}

Created RecordStore::create(const RecordClass& record_class, std::span<const FieldChange> changes,
                            std::string_view key) {
  check_key(key, "creating a record");
  check_changes(record_class, changes);
  const std::string owner = hash_key(key);
  const Date created = now();
  std::vector<SqlParam> params(4 + record_class.fields.size());
  params[1] = created.ms;
  params[2] = created.ms;
  params[3] = std::string_view(owner);
  for (std::size_t f = 0; f < record_class.fields.size(); ++f)
    params[4 + f] = unset_param(record_class.fields[f].type);
  for (const FieldChange& change : changes) params[4 + change.field] = value_param(change.value);
  const std::string sql = insert_sql(impl_->dialect, record_class);
  const bool sqlite = impl_->dialect == Dialect::Sqlite;
  bool has_unique = false;
  for (const FieldChange& change : changes)
    has_unique = has_unique || record_class.fields[change.field].unique;
  auto connection = impl_->pool.acquire();
  std::unique_lock writer(impl_->writer, std::defer_lock);
  if (sqlite) writer.lock();
  std::optional<Transaction> transaction;
  if (has_unique) {
    transaction.emplace(*connection, impl_->dialect);
    check_unique(*connection, impl_->dialect, record_class, changes, owner);
  }
  for (int attempt = 1;; ++attempt) {
    std::string object_id = new_object_id();
    params[0] = std::string_view(object_id);
    try {
      connection->query(sql, params, {});
    } catch (const SqlUniqueViolation&) {
      // PostgreSQL has aborted the transaction: it is tried again as a whole, from the client.
      if (attempt == kObjectIdAttempts || (transaction && !sqlite))
        throw StoreError(Kind::Unavailable, "no free objectId found");
      continue;
    }
    if (transaction) transaction->commit();
    ClassStamps& stamps = impl_->stamps_of(record_class);
    stamps.creates.fetch_add(1);
    stamps.records.fetch_add(1);
    return Created{std::move(object_id), created};
  }
}

Updated RecordStore::update(const RecordClass& record_class, std::string_view object_id,
                            std::span<const FieldChange> changes, std::string_view key,
                            std::string_view voter) {
  check_changes(record_class, changes);
  bool is_public = !changes.empty();
  for (const FieldChange& change : changes) is_public = is_public && is_public_change(record_class, change);
  if (!is_public) check_key(key, "changing a field other than by raising a counter");
  if (!is_object_id(object_id)) throw StoreError(Kind::NotFound, "no such record");

  const std::string owner = is_public ? std::string() : hash_key(key);
  std::vector<SqlParam> params;
  std::vector<ColumnType> returned{ColumnType::Integer};
  bool has_unique = false, has_vote = false;
  for (const FieldChange& change : changes) {
    const FieldDef& field = record_class.fields[change.field];
    has_unique = has_unique || (field.unique && !change.increment);
    has_vote = has_vote || field.counter == PublicCounter::Vote;
    params.push_back(value_param(change.value));
    if (change.increment) {
      params.push_back(unset_param(field.type));
      returned.push_back(column_type(field.type));
    }
  }
  const Date updated = now();
  params.emplace_back(updated.ms);
  params.emplace_back(object_id);
  if (!is_public) params.emplace_back(std::string_view(owner));
  const std::string voter_id = is_valid_key(key) ? "key:" + hash_key(key) : "client:" + std::string(voter);

  auto connection = impl_->pool.acquire();
  std::unique_lock writer(impl_->writer, std::defer_lock);
  if (impl_->dialect == Dialect::Sqlite) writer.lock();
  std::optional<Transaction> transaction;
  if (has_unique || has_vote) transaction.emplace(*connection, impl_->dialect);
  if (has_unique) check_unique(*connection, impl_->dialect, record_class, changes, owner);
  const ColumnType integer[] = {ColumnType::Integer};
  for (const FieldChange& change : changes) {
    const FieldDef& field = record_class.fields[change.field];
    if (field.counter != PublicCounter::Vote || !change.increment) continue;
    const std::int64_t amount = std::get<std::int64_t>(change.value);
    if (amount == 0) continue;
    const SqlParam which[] = {std::string_view(record_class.name), object_id, std::string_view(field.name),
                              std::string_view(voter_id)};
    const SqlRows known = connection->query(vote_sql(impl_->dialect), which, integer);
    const std::int64_t vote = (known.size() > 0 ? cell_integer(known.at(0, 0)) : 0) + amount;
    if (is_public && (vote > 1 || vote < -1)) {
      throw StoreError(Kind::Forbidden, field_label(record_class, change.field) +
                                            (amount > 0 ? " was already given" : " was already taken back") +
                                            " by this player; each player gives one");
    }
    const SqlParam set[] = {which[0], which[1], which[2], which[3], vote};
    connection->query(set_vote_sql(impl_->dialect), set, {});
  }
  const SqlRows rows =
      connection->query(update_sql(impl_->dialect, record_class, changes, !is_public), params, returned);
  if (rows.size() == 0) {
    const SqlParam id[] = {object_id};
    const ColumnType text[] = {ColumnType::Text};
    const bool exists = connection->query(owner_sql(impl_->dialect, record_class), id, text).size() > 0;
    if (exists && !is_public)
      throw StoreError(Kind::Forbidden, "only the key that created this record may change it");
    throw StoreError(Kind::NotFound, "no such record");
  }
  // The creator setting a vote counter starts its count afresh, and every player may vote again.
  for (const FieldChange& change : changes) {
    const FieldDef& field = record_class.fields[change.field];
    if (field.counter != PublicCounter::Vote || change.increment) continue;
    const SqlParam which[] = {std::string_view(record_class.name), object_id, std::string_view(field.name)};
    connection->query(clear_votes_sql(impl_->dialect), which, {});
  }
  if (transaction) transaction->commit();
  if (writer.owns_lock()) writer.unlock();
  ClassStamps& stamps = impl_->stamps_of(record_class);
  for (const FieldChange& change : changes) stamps.by_field[change.field].fetch_add(1);

  Updated result{.updated_at = Date{cell_integer(rows.at(0, 0))}, .raised = {}};
  std::size_t column = 1;
  for (const FieldChange& change : changes) {
    if (!change.increment) continue;
    if (auto value = field_value(record_class.fields[change.field].type, rows.at(0, column++))) {
      result.raised.emplace_back(change.field, std::move(*value));
    }
  }
  return result;
}

std::optional<Record> RecordStore::get(const RecordClass& record_class, std::string_view object_id) {
  if (!is_object_id(object_id)) return std::nullopt;
  const SqlParam params[] = {object_id};
  auto connection = impl_->pool.acquire();
  const SqlRows rows = connection->query(select_one_sql(impl_->dialect, record_class), params,
                                         record_column_types(record_class));
  if (rows.size() == 0) return std::nullopt;
  return to_record(record_class, rows, 0);
}

std::vector<Record> RecordStore::find(const RecordClass& record_class, const Query& query) {
  if (query.equal_field) {
    if (*query.equal_field >= record_class.fields.size() ||
        !record_class.fields[*query.equal_field].filterable) {
      throw StoreError(Kind::BadRequest, "this field cannot be queried");
    }
    const FieldDef& field = record_class.fields[*query.equal_field];
    if (query.equal_value.find('\0') != std::string::npos || !is_valid_utf8(query.equal_value)) {
      throw StoreError(Kind::BadRequest,
                       field_label(record_class, *query.equal_field) + " must be UTF-8 text without NUL");
    }
    // No stored value can be longer, so nothing can match.
    if (query.equal_value.size() > field.max_bytes) return {};
  }
  if (query.order_field && (*query.order_field >= record_class.fields.size() ||
                            !record_class.fields[*query.order_field].orderable)) {
    throw StoreError(Kind::BadRequest, "records cannot be ordered by this field");
  }
  if (query.limit < 0 || query.limit > kMaxLimit)
    throw StoreError(Kind::BadRequest, "limit must be 0 to 100");
  if (query.skip < 0) throw StoreError(Kind::BadRequest, "skip must not be negative");
  if (query.limit == 0) return {};
  if (!query.equal_field && impl_->past_the_end(record_class, query.skip)) return {};

  const bool deep = query.skip >= kRememberedSkip;
  std::string query_key;
  std::uint64_t stamp = 0;
  std::optional<PageStarts::Found> found;
  if (deep) {
    query_key = std::string(record_class.name) + '\x1f' +
                (query.order_field ? std::to_string(*query.order_field) : std::string("-")) + '\x1f' +
                (query.equal_field ? std::to_string(*query.equal_field) + '\x1f' + query.equal_value
                                   : std::string("-"));
    stamp = impl_->query_stamp(record_class, query);
    found = impl_->page_starts.nearest(query_key, query.skip, stamp);
  }

  std::vector<SqlParam> params;
  if (query.equal_field) params.emplace_back(std::string_view(query.equal_value));
  if (found) {
    if (query.order_field) params.push_back(cell_param(found->start.order_value));
    params.emplace_back(std::string_view(found->start.object_id));
  }
  params.emplace_back(static_cast<std::int64_t>(query.limit));
  params.emplace_back(found ? query.skip - found->skip : query.skip);
  const PageShape shape{
      .filter = query.equal_field, .order = query.order_field, .from_cursor = found.has_value()};

  SqlRows rows;
  {
    auto connection = impl_->pool.acquire();
    rows = connection->query(page_sql(impl_->dialect, record_class, shape), params,
                             record_column_types(record_class));
  }
  if (deep && rows.size() > 0) {
    const auto start_of = [&](std::size_t row) {
      return PageStarts::Start{query.order_field ? rows.at(row, 3 + *query.order_field) : SqlCell{},
                               cell_text(rows.at(row, 0))};
    };
    impl_->page_starts.remember(query_key, query.skip, start_of(0), stamp);
    // The last record of a page is usually the first of the next one asked for.
    const std::size_t last = rows.size() - 1;
    impl_->page_starts.remember(query_key, query.skip + static_cast<std::int64_t>(last), start_of(last),
                                stamp);
  }
  std::vector<Record> records;
  records.reserve(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) records.push_back(to_record(record_class, rows, r));
  return records;
}

std::int64_t RecordStore::count(const RecordClass& record_class, const Query& query) {
  if (!query.equal_field) {
    impl_->past_the_end(record_class, std::numeric_limits<std::int64_t>::max());
    return impl_->stamps_of(record_class).records.load();
  }
  if (*query.equal_field >= record_class.fields.size() || !record_class.fields[*query.equal_field].filterable)
    throw StoreError(Kind::BadRequest, "this field cannot be queried");
  const ColumnType integer[] = {ColumnType::Integer};
  const SqlParam params[] = {std::string_view(query.equal_value)};
  auto connection = impl_->pool.acquire();
  const SqlRows rows =
      connection->query(count_sql(impl_->dialect, record_class, *query.equal_field), params, integer);
  return rows.size() > 0 ? cell_integer(rows.at(0, 0)) : 0;
}

void RecordStore::import_records(const RecordClass& record_class,
                                 const std::function<bool(ImportRecord&)>& next) {
  const bool pg = impl_->dialect == Dialect::Postgres;
  auto connection = impl_->pool.acquire();
  connection->execute("BEGIN");
  try {
    if (pg) connection->execute("SET LOCAL maintenance_work_mem = '512MB'");
    // Building the indexes once at the end is several times faster than keeping them up to date.
    for (const std::string& sql : drop_index_sql(record_class)) connection->execute(sql);
    ImportRecord record;
    std::string object_id;
    std::string last_key;
    std::string owner;
    connection->insert_many(record_class.name, table_columns(record_class), [&](std::vector<SqlParam>& row) {
      record.fields.assign(record_class.fields.size(), std::nullopt);
      record.key.clear();
      if (!next(record)) return false;
      check_key(record.key, "importing a record");
      if (record.key != last_key) {
        owner = hash_key(record.key);
        last_key = record.key;
      }
      object_id = new_object_id();
      row.emplace_back(std::string_view(object_id));
      row.emplace_back(record.created_at.ms);
      row.emplace_back(record.created_at.ms);
      row.emplace_back(std::string_view(owner));
      for (std::size_t f = 0; f < record_class.fields.size(); ++f) {
        if (record.fields[f]) {
          check_change(record_class, FieldChange{.field = f, .increment = false, .value = *record.fields[f]});
          row.push_back(value_param(*record.fields[f]));
        } else {
          row.push_back(unset_param(record_class.fields[f].type));
        }
      }
      return true;
    });
    for (const std::string& sql : create_index_sql(record_class)) connection->execute(sql);
    connection->execute("COMMIT");
  } catch (...) {
    connection->execute("ROLLBACK");
    throw;
  }
  if (pg) connection->execute("ANALYZE \"" + record_class.name + "\"");
  impl_->stamps_of(record_class).creates.fetch_add(1);
  impl_->count(record_class, *connection);
}

}  // namespace mox::store
