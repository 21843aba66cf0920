#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "server/store/record_class.h"
#include "server/store/sql_connection.h"
#include "server/store/store_error.h"

namespace mox::store {

// A point in time, milliseconds since 1970-01-01T00:00:00Z.
struct Date {
  std::int64_t ms = 0;
  friend auto operator<=>(const Date&, const Date&) = default;
};

// The variant alternative always matches the field's type: Text holds std::string, Integer holds
// std::int64_t, Float holds double, Date holds Date.
using Value = std::variant<std::string, std::int64_t, double, Date>;

struct Record {
  const RecordClass* record_class = nullptr;
  std::string object_id;
  Date created_at;
  Date updated_at;
  std::vector<std::optional<Value>> fields;  // by field index of record_class; empty optional = never set

  // The value of a field by name; an empty optional for a field never set or not in the class.
  const std::optional<Value>& get(std::string_view field_name) const;
};

// A change to one field: either a new value, or an Increment that the database applies atomically
// (the amount is an std::int64_t for Integer fields and a double for Float fields).
struct FieldChange {
  std::size_t field = 0;
  bool increment = false;
  Value value;
};

// At most one equality on a filterable text field, at most one descending order by an orderable
// field, a limit of 0 to 100 and a skip of 0 or more. Results are ordered by the order field and
// then by objectId, both descending, so that records with equal values keep one fixed order and
// consecutive pages neither repeat nor miss any of them; without an order field by objectId alone.
struct Query {
  std::optional<std::size_t> equal_field;
  std::string equal_value;
  std::optional<std::size_t> order_field;
  int limit = 100;
  std::int64_t skip = 0;
};

struct Created {
  std::string object_id;
  Date created_at;
};

struct Updated {
  Date updated_at;
  std::vector<std::pair<std::size_t, Value>> raised;  // the new values of the incremented fields
};

// One record for import_records; fields by field index, an empty optional for a field not set.
struct ImportRecord {
  Date created_at;
  std::string key;
  std::vector<std::optional<Value>> fields;
};

struct StoreOptions {
  // Database connections that read, and so the number of reads served at once; 0 means one per
  // core. Writes go through one more connection of their own.
  std::size_t connections = 0;
  // How long the start of a deep page with an equality may be reused before it is looked up again.
  // Writes made through this store drop the affected starts at once; the age bounds how long
  // writes made by other processes on the same database can shift such a page.
  std::chrono::milliseconds page_start_lifetime{2000};
  // How often the places of the records in each order are read afresh, for several processes
  // writing one PostgreSQL database: each follows its own writes at once, the others' only then.
  // 0: never (one process per database).
  std::chrono::milliseconds order_refresh{0};
};

// What one request may cost. A page without an equality steps over fewer than kMaxStepOver index
// entries before its own records, at any skip; with an equality the skip may be at most
// kMaxFilteredSkip, and a count of the records holding one value stops at kMaxFilteredCount.
inline constexpr std::int64_t kMaxStepOver = 256;
inline constexpr std::int64_t kMaxFilteredSkip = 10000;
inline constexpr std::int64_t kMaxFilteredCount = 10000;

// Where the records live: a SQL dialect and a way to open one more connection to the database.
struct Database {
  Dialect dialect = Dialect::Sqlite;
  std::function<std::unique_ptr<SqlConnection>()> connect;
};

// A SQLite file, created when missing.
Database sqlite_database(const std::string& path);

// The record store shared by the server and the game, for the record classes its user gives. Every
// operation may be called from any thread; each blocks its caller until the database has answered,
// so the game calls it from a worker, never from a frame. Failures throw StoreError; nothing is
// changed by a refused request.
//
// Writes: a record keeps a hash of the key that created it. Only that key may set fields; any key,
// or none, may raise the public counters by an Increment of at most one either way, a vote counter
// only as far as one vote of that key (or voter) reaches. A unique field's value belongs to the key
// that first stored it: another key can neither create a record with it nor set it.
//
// Writes wait for the database together, on one connection of their own: the creates and updates
// asked for while a batch is being written go to the database as the next batch, in one
// transaction, and each caller returns once its batch is committed. Raises of the same tally on
// the same record are added up into one change. So writers never poll each other's lock. On
// PostgreSQL public raises (a play, a clear, a star) have writers of their own besides, one per
// reading connection up to 12, each for a share of the records.
//
// Deep pages: the store keeps, for every order, where every 128th record or so stands, and follows
// its own writes there as they commit (rank_ladder.h), so that a page at any skip is read from a
// known place near it. Opening the store reads each order once to learn those places.
class RecordStore {
 public:
  // Makes the tables and indexes of every class when missing, and learns where the records stand
  // in every order.
  static std::unique_ptr<RecordStore> open(ClassTable classes, const Database& database,
                                           StoreOptions options = {});

  ~RecordStore();
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;

  const ClassTable& classes() const;
  // Database connections, and so requests served at once.
  std::size_t connection_count() const;

  Created create(const RecordClass& record_class, std::span<const FieldChange> changes, std::string_view key);
  // VOTER names who asks when there is no key (the client's address): a vote counter moves by at
  // most one either way per key, or per voter without a key.
  Updated update(const RecordClass& record_class, std::string_view object_id,
                 std::span<const FieldChange> changes, std::string_view key, std::string_view voter = {});
  std::optional<Record> get(const RecordClass& record_class, std::string_view object_id);
  std::vector<Record> find(const RecordClass& record_class, const Query& query);
  // As find, shared: a first page kept between writes is answered without a copy.
  std::shared_ptr<const std::vector<Record>> find_shared(const RecordClass& record_class, const Query& query);
  // How many records match the query's equality (all of the class without one); limit and skip
  // are not looked at. Refused (BadRequest) past kMaxFilteredCount with an equality.
  std::int64_t count(const RecordClass& record_class, const Query& query);

  // Adds many records at once, for seeding and migration: next fills its argument and returns true
  // while records remain. Rebuilds the class's indexes, so nothing else may use the database
  // meanwhile.
  void import_records(const RecordClass& record_class, const std::function<bool(ImportRecord&)>& next);

 private:
  struct Impl;
  explicit RecordStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// A key is 16 to 256 visible ASCII characters.
bool is_valid_key(std::string_view key);

}  // namespace mox::store
