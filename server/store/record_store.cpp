#include "server/store/record_store.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <thread>

#include "server/store/connection_pool.h"
#include "server/store/group_commit.h"
#include "server/store/iso_date.h"
#include "server/store/json_text.h"
#include "server/store/key_hash.h"
#include "server/store/object_id.h"
#include "server/store/page_cache.h"
#include "server/store/page_starts.h"
#include "server/store/rank_ladder.h"
#include "server/store/record_cells.h"
#include "server/store/sql_builder.h"
#include "server/store/sqlite_connection.h"
#include "server/store/wal_checkpointer.h"
#include "server/store/write_batch.h"

namespace mox::store {
namespace {

using Kind = StoreError::Kind;

constexpr std::size_t kMinKeyLength = 16;
constexpr std::size_t kMaxKeyLength = 256;
// With an equality, below this skip count stepping over the records is about as cheap as finding a
// remembered start.
constexpr std::int64_t kRememberedSkip = 64;
constexpr int kMaxLimit = 100;
constexpr std::int64_t kCountLifetimeMs = 2000;
// Arbitrary but fixed, so that every server process on one PostgreSQL database takes the same lock.
constexpr std::int64_t kSchemaLockId = 0x4d6f785175657374;
// The SQLite writer's page cache: only its own commits touch it, so it keeps what it read.
constexpr std::int64_t kWriterCacheKib = 64 * 1024;
// Writes in one batch; more wait for the next.
constexpr std::size_t kMaxBatch = 512;
// On PostgreSQL raises by anyone also go through writers of their own, one per reading connection
// up to this many, each for a share of the records: there a raise is costly row and index work
// that one writer would serialise, and the database itself keeps concurrent writers apart. SQLite
// has one writer for everything.
constexpr std::size_t kMaxRaiseWriters = 12;
// Rungs added below one gap after one batch: a batch adds at most kMaxBatch records to a gap.
constexpr int kMaxNarrowRounds = 8;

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
  // Bumped by every write to the class, for the page cache.
  std::atomic<std::uint64_t> writes{0};
};

// The statements of every query shape of one class, built once: a page by filter, order and start.
class PageStatements {
 public:
  PageStatements(Dialect dialect, const RecordClass& record_class)
      : slots_(record_class.fields.size() + 1), column_types_(record_column_types(record_class)) {
    statements_.resize(slots_ * slots_ * 2);
    for (std::size_t filter = 0; filter < slots_; ++filter) {
      if (filter > 0 && !record_class.fields[filter - 1].filterable) continue;
      for (std::size_t order = 0; order < slots_; ++order) {
        if (order > 0 && !record_class.fields[order - 1].orderable) continue;
        for (const bool from_cursor : {false, true}) {
          const PageShape shape{.filter = filter == 0 ? std::nullopt : std::optional(filter - 1),
                                .order = order == 0 ? std::nullopt : std::optional(order - 1),
                                .from_cursor = from_cursor};
          statements_[index(shape)] = page_sql(dialect, record_class, shape);
        }
      }
    }
  }

  const std::string& page(const PageShape& shape) const { return statements_[index(shape)]; }
  std::span<const ColumnType> column_types() const { return column_types_; }

 private:
  std::size_t index(const PageShape& shape) const {
    const std::size_t filter = shape.filter ? *shape.filter + 1 : 0;
    const std::size_t order = shape.order ? *shape.order + 1 : 0;
    return (filter * slots_ + order) * 2 + (shape.from_cursor ? 1 : 0);
  }

  std::size_t slots_;
  std::vector<ColumnType> column_types_;
  std::vector<std::string> statements_;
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

// One writer and the batches that wait for it.
struct WriteLane {
  using Runner = std::function<void(SqlConnection&, std::span<GroupCommit::Ticket* const>)>;
  WriteLane(std::unique_ptr<SqlConnection> connection, Runner run)
      : writer(std::move(connection)),
        commits([this,
                 run = std::move(run)](std::span<GroupCommit::Ticket* const> batch) { run(*writer, batch); },
                kMaxBatch) {}
  std::unique_ptr<SqlConnection> writer;
  GroupCommit commits;
};

struct RecordStore::Impl {
  Impl(ClassTable classes_in, Dialect dialect_in, std::vector<std::unique_ptr<SqlConnection>> connections,
       std::unique_ptr<SqlConnection> writer_in, StoreOptions options_in)
      : classes(std::move(classes_in)),
        options(options_in),
        connection_count(connections.size()),
        dialect(dialect_in),
        pool(std::move(connections)),
        writer(std::move(writer_in)),
        commits([this](std::span<GroupCommit::Ticket* const> batch) { run_batch(*writer, batch); },
                kMaxBatch),
        page_starts(options.page_start_lifetime) {
    for (const RecordClass& record_class : classes.classes()) {
      stamps.push_back(std::make_unique<ClassStamps>(record_class.fields.size()));
      statements.emplace_back(dialect, record_class);
      std::vector<std::unique_ptr<RankLadder>> of_class(record_class.fields.size() + 1);
      for (std::size_t f = 0; f < record_class.fields.size(); ++f) {
        if (record_class.fields[f].orderable) of_class[f] = std::make_unique<RankLadder>();
      }
      of_class.back() = std::make_unique<RankLadder>();
      ladders.push_back(std::move(of_class));
    }
  }

  ~Impl() {
    if (refresher.joinable()) {
      {
        const std::lock_guard lock(refresh_mutex);
        stopping = true;
      }
      refresh_wake.notify_one();
      refresher.join();
    }
  }

  std::size_t index_of(const RecordClass& record_class) const {
    return static_cast<std::size_t>(&record_class - classes.classes().data());
  }
  ClassStamps& stamps_of(const RecordClass& record_class) { return *stamps[index_of(record_class)]; }
  const PageStatements& statements_of(const RecordClass& record_class) const {
    return statements[index_of(record_class)];
  }
  RankLadder& ladder_of(const RecordClass& record_class, std::optional<std::size_t> order) {
    auto& of_class = ladders[index_of(record_class)];
    return *of_class[order ? *order : of_class.size() - 1];
  }

  std::uint64_t query_stamp(const RecordClass& record_class, const Query& query) {
    ClassStamps& of_class = stamps_of(record_class);
    std::uint64_t stamp = of_class.creates.load();
    if (query.order_field) stamp += of_class.by_field[*query.order_field].load();
    if (query.equal_field) stamp += of_class.by_field[*query.equal_field].load();
    return stamp;
  }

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

  // The rungs of one order as the database holds it now.
  std::vector<RankLadder::Rung> read_rungs(SqlConnection& connection, const RecordClass& record_class,
                                           std::optional<std::size_t> order) {
    std::vector<ColumnType> types;
    if (order) types.push_back(column_type(record_class.fields[*order].type));
    types.push_back(ColumnType::Text);
    types.push_back(ColumnType::Integer);
    const SqlParam spacing[] = {RankLadder::kSpacing};
    const SqlRows rows = connection.query(ladder_sql(dialect, record_class, order), spacing, types);
    std::vector<RankLadder::Rung> rungs;
    rungs.reserve(rows.size());
    const std::size_t key = order ? 1 : 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      rungs.push_back(
          RankLadder::Rung{OrderKey{order ? rows.at(r, 0) : SqlCell{}, cell_text(rows.at(r, key))},
                           cell_integer(rows.at(r, key + 1))});
    }
    return rungs;
  }

  std::vector<std::optional<std::size_t>> orders_of(const RecordClass& record_class) const {
    std::vector<std::optional<std::size_t>> orders{std::nullopt};
    for (std::size_t f = 0; f < record_class.fields.size(); ++f) {
      if (record_class.fields[f].orderable) orders.emplace_back(f);
    }
    return orders;
  }

  // Reads every order of every class given, several at once on connections of the pool.
  void learn_orders(std::span<const RecordClass* const> of_classes) {
    std::vector<std::pair<const RecordClass*, std::optional<std::size_t>>> work;
    for (const RecordClass* record_class : of_classes) {
      for (const auto& order : orders_of(*record_class)) work.emplace_back(record_class, order);
    }
    std::atomic<std::size_t> next{0};
    std::mutex failed_mutex;
    std::exception_ptr failed;
    const auto learn = [&] {
      try {
        auto connection = pool.acquire();
        for (std::size_t i = next++; i < work.size(); i = next++) {
          const auto& [record_class, order] = work[i];
          ladder_of(*record_class, order)
              .reset(read_rungs(*connection, *record_class, order), stamps_of(*record_class).records.load());
        }
      } catch (...) {
        const std::lock_guard lock(failed_mutex);
        failed = std::current_exception();
      }
    };
    std::vector<std::thread> threads;
    const std::size_t count = std::min(work.size(), connection_count);
    for (std::size_t i = 1; i < count; ++i) threads.emplace_back(learn);
    learn();
    for (std::thread& thread : threads) thread.join();
    if (failed) std::rethrow_exception(failed);
  }

  // For several processes on one database: reads each order again in a snapshot, and replays onto
  // it the moves this process committed since that snapshot was taken.
  void refresh_orders() {
    for (const RecordClass& record_class : classes.classes()) {
      for (const auto& order : orders_of(record_class)) {
        RankLadder& ladder = ladder_of(record_class, order);
        auto connection = pool.acquire();
        const ColumnType integer[] = {ColumnType::Integer};
        exclusive([&] {
          connection->execute("BEGIN ISOLATION LEVEL REPEATABLE READ");
          connection->query("SELECT 1", {}, integer);
          replaying = &ladder;
          replay.clear();
        });
        std::vector<RankLadder::Rung> rungs;
        std::int64_t records = 0;
        try {
          rungs = read_rungs(*connection, record_class, order);
          const SqlRows counted =
              connection->query("SELECT COUNT(*) FROM \"" + record_class.name + "\"", {}, integer);
          records = cell_integer(counted.at(0, 0));
          connection->execute("COMMIT");
        } catch (const StoreError&) {
          exclusive([&] { replaying = nullptr; });
          connection->execute("ROLLBACK");
          continue;
        }
        exclusive([&] {
          ladder.reset(std::move(rungs), records);
          ladder.apply(replay);
          replaying = nullptr;
          replay.clear();
        });
      }
    }
  }

  void refresh_loop() {
    std::unique_lock lock(refresh_mutex);
    while (!refresh_wake.wait_for(lock, options.order_refresh, [this] { return stopping; })) {
      lock.unlock();
      try {
        refresh_orders();
      } catch (const StoreError&) {
        // The database is away; the next round tries again.
      }
      lock.lock();
    }
  }

  // Runs FN while no write of this process is in flight on any writer.
  void exclusive(const std::function<void()>& fn, std::size_t lane = 0) {
    if (lane == raise_lanes.size()) {
      commits.exclusive(fn);
      return;
    }
    raise_lanes[lane]->commits.exclusive([&] { exclusive(fn, lane + 1); });
  }

  // Keeps every gap of LADDER that KEY lies in at most kMaxGap wide, reading the key kSpacing
  // records below its upper rung on WRITER. No batch is between its commit and its ladder moves
  // meanwhile, so the places it reads are exact.
  void narrow(SqlConnection& writer, const RecordClass& record_class, std::optional<std::size_t> order,
              const OrderKey& key) {
    RankLadder& ladder = ladder_of(record_class, order);
    if (!ladder.wide_gap_at(key)) return;
    const std::unique_lock placed(placing);
    std::vector<ColumnType> types;
    if (order) types.push_back(column_type(record_class.fields[*order].type));
    types.push_back(ColumnType::Text);
    for (int round = 0; round < kMaxNarrowRounds; ++round) {
      const auto wide = ladder.wide_gap_at(key);
      if (!wide) return;
      std::vector<SqlParam> params;
      if (wide->above) {
        if (order) params.push_back(cell_param(wide->above->key.value));
        params.emplace_back(std::string_view(wide->above->key.object_id));
      }
      params.emplace_back(RankLadder::kSpacing);
      const SqlRows rows =
          writer.query(key_at_sql(dialect, record_class, order, wide->above.has_value()), params, types);
      if (rows.size() == 0) return;
      const std::size_t id = order ? 1 : 0;
      const std::int64_t place = (wide->above ? wide->above->place : 0) + RankLadder::kSpacing;
      if (!ladder.insert(RankLadder::Rung{
              OrderKey{order ? rows.at(0, 0) : SqlCell{}, cell_text(rows.at(0, id))}, place})) {
        return;
      }
    }
  }

  // The group commit's runner: one batch on the writer, then the counts, stamps and ladders.
  void run_batch(SqlConnection& writer, std::span<GroupCommit::Ticket* const> batch) {
    std::shared_lock placed(placing);
    std::vector<WriteJob*> jobs;
    jobs.reserve(batch.size());
    for (GroupCommit::Ticket* ticket : batch) jobs.push_back(static_cast<WriteJob*>(ticket));
    std::vector<OrderMove> moves;
    run_write_batch(writer, dialect, jobs, moves);
    bool wrote = false;
    for (const WriteJob* job : jobs) {
      if (job->error) continue;
      wrote = true;
      ClassStamps& of_class = stamps_of(*job->record_class);
      of_class.writes.fetch_add(1);
      if (job->create) {
        of_class.creates.fetch_add(1);
        of_class.records.fetch_add(1);
      }
      for (const FieldChange& change : job->changes) of_class.by_field[change.field].fetch_add(1);
    }
    // Moves of one ladder go to it together.
    std::stable_sort(moves.begin(), moves.end(), [this](const OrderMove& a, const OrderMove& b) {
      return std::pair(index_of(*a.record_class), a.order ? *a.order + 1 : 0) <
             std::pair(index_of(*b.record_class), b.order ? *b.order + 1 : 0);
    });
    std::vector<RankLadder::Move> of_ladder;
    for (std::size_t i = 0; i < moves.size();) {
      std::size_t end = i;
      of_ladder.clear();
      while (end < moves.size() && moves[end].record_class == moves[i].record_class &&
             moves[end].order == moves[i].order) {
        of_ladder.push_back(moves[end++].move);
      }
      ladder_of(*moves[i].record_class, moves[i].order).apply(of_ladder);
      const std::lock_guard replaying_lock(replay_mutex);
      if (replaying == &ladder_of(*moves[i].record_class, moves[i].order)) {
        replay.insert(replay.end(), of_ladder.begin(), of_ladder.end());
      }
      i = end;
    }
    placed.unlock();
    try {
      for (const OrderMove& move : moves) narrow(writer, *move.record_class, move.order, move.move.to);
    } catch (const StoreError&) {
      // The gap stays wide until the next write into it narrows it.
    }
    if (checkpointer && wrote) checkpointer->wrote();
  }

  ClassTable classes;
  StoreOptions options;
  std::size_t connection_count = 0;
  Dialect dialect;
  ConnectionPool pool;
  std::unique_ptr<SqlConnection> writer;
  GroupCommit commits;
  std::vector<std::unique_ptr<WriteLane>> raise_lanes;
  // Held shared by every batch from its first statement to its ladder moves, and alone by the
  // reading of a new rung.
  std::shared_mutex placing;
  PageStarts page_starts;
  PageCache page_cache;
  std::vector<std::unique_ptr<ClassStamps>> stamps;
  std::vector<PageStatements> statements;
  // Per class: a ladder per orderable field (by field index) and, last, the order by objectId.
  std::vector<std::vector<std::unique_ptr<RankLadder>>> ladders;
  std::unique_ptr<WalCheckpointer> checkpointer;
  // A refresh in progress: the ladder it reads again, and the moves committed since its snapshot.
  // Both change inside the writers' batches (under replay_mutex) and their exclusive sections.
  std::mutex replay_mutex;
  RankLadder* replaying = nullptr;
  std::vector<RankLadder::Move> replay;
  std::mutex refresh_mutex;
  std::condition_variable refresh_wake;
  bool stopping = false;
  std::thread refresher;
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
  std::unique_ptr<SqlConnection> writer = database.connect();
  if (pg) writer->execute("SELECT pg_advisory_lock(" + std::to_string(kSchemaLockId) + ")");
  writer->execute(create_votes_sql(database.dialect));
  for (const RecordClass& record_class : classes.classes()) {
    writer->execute(create_table_sql(database.dialect, record_class));
    for (const std::string& sql : create_index_sql(record_class)) writer->execute(sql);
  }
  if (pg) writer->execute("SELECT pg_advisory_unlock(" + std::to_string(kSchemaLockId) + ")");
  if (!pg) {
    writer->execute("PRAGMA wal_autocheckpoint=0");
    writer->execute("PRAGMA cache_size=" + std::to_string(-kWriterCacheKib));
  }
  std::vector<std::unique_ptr<SqlConnection>> connections;
  while (connections.size() < count) connections.push_back(database.connect());
  auto impl = std::make_unique<Impl>(std::move(classes), database.dialect, std::move(connections),
                                     std::move(writer), options);
  if (!pg) impl->checkpointer = std::make_unique<WalCheckpointer>(database.connect(), impl->commits);
  for (std::size_t lane = 0; pg && lane < std::min(count, kMaxRaiseWriters); ++lane) {
    impl->raise_lanes.push_back(std::make_unique<WriteLane>(
        database.connect(),
        [raw = impl.get()](SqlConnection& writer, std::span<GroupCommit::Ticket* const> batch) {
          raw->run_batch(writer, batch);
        }));
  }
  {
    auto connection = impl->pool.acquire();
    for (const RecordClass& record_class : impl->classes.classes()) impl->count(record_class, *connection);
  }
  std::vector<const RecordClass*> all;
  for (const RecordClass& record_class : impl->classes.classes()) all.push_back(&record_class);
  impl->learn_orders(all);
  if (pg && options.order_refresh.count() > 0) {
    impl->refresher = std::thread([raw = impl.get()] { raw->refresh_loop(); });
  }
  return std::unique_ptr<RecordStore>(new RecordStore(std::move(impl)));
}

Created RecordStore::create(const RecordClass& record_class, std::span<const FieldChange> changes,
                            std::string_view key) {
  check_key(key, "creating a record");
  check_changes(record_class, changes);
  WriteJob job;
  job.record_class = &record_class;
  job.create = true;
  job.changes = changes;
  job.owner = hash_key(key);
  job.at = now();
  impl_->commits.submit(job);
  if (job.error) std::rethrow_exception(job.error);
  return std::move(*job.created);
}

Updated RecordStore::update(const RecordClass& record_class, std::string_view object_id,
                            std::span<const FieldChange> changes, std::string_view key,
                            std::string_view voter) {
  check_changes(record_class, changes);
  bool is_public = !changes.empty();
  for (const FieldChange& change : changes) is_public = is_public && is_public_change(record_class, change);
  if (!is_public) check_key(key, "changing a field other than by raising a counter");
  if (!is_object_id(object_id)) throw StoreError(Kind::NotFound, "no such record");
  WriteJob job;
  job.record_class = &record_class;
  job.object_id = object_id;
  job.changes = changes;
  job.is_public = is_public;
  if (!is_public) job.owner = hash_key(key);
  for (const FieldChange& change : changes) {
    if (record_class.fields[change.field].counter != PublicCounter::Vote) continue;
    job.voter = is_valid_key(key) ? "key:" + hash_key(key) : "client:" + std::string(voter);
  }
  job.at = now();
  const auto& lanes = impl_->raise_lanes;
  if (is_public && !lanes.empty()) {
    lanes[std::hash<std::string_view>{}(object_id) % lanes.size()]->commits.submit(job);
  } else {
    impl_->commits.submit(job);
  }
  if (job.error) std::rethrow_exception(job.error);
  return std::move(*job.updated);
}

std::optional<Record> RecordStore::get(const RecordClass& record_class, std::string_view object_id) {
  if (!is_object_id(object_id)) return std::nullopt;
  const SqlParam params[] = {object_id};
  auto connection = impl_->pool.acquire();
  const SqlRows rows = connection->query(select_one_sql(impl_->dialect, record_class), params,
                                         impl_->statements_of(record_class).column_types());
  if (rows.size() == 0) return std::nullopt;
  return to_record(record_class, rows, 0);
}

std::vector<Record> RecordStore::find(const RecordClass& record_class, const Query& query) {
  return *find_shared(record_class, query);
}

std::shared_ptr<const std::vector<Record>> RecordStore::find_shared(const RecordClass& record_class,
                                                                    const Query& query) {
  const auto none = [] { return std::make_shared<const std::vector<Record>>(); };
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
    if (query.skip > kMaxFilteredSkip) {
      throw StoreError(Kind::BadRequest,
                       "with an equality, skip may be at most " + std::to_string(kMaxFilteredSkip));
    }
    // No stored value can be longer, so nothing can match.
    if (query.equal_value.size() > field.max_bytes) return none();
  }
  if (query.order_field && (*query.order_field >= record_class.fields.size() ||
                            !record_class.fields[*query.order_field].orderable)) {
    throw StoreError(Kind::BadRequest, "records cannot be ordered by this field");
  }
  if (query.limit < 0 || query.limit > kMaxLimit)
    throw StoreError(Kind::BadRequest, "limit must be 0 to 100");
  if (query.skip < 0) throw StoreError(Kind::BadRequest, "skip must not be negative");
  if (query.limit == 0) return none();

  // Several processes on one database would not see each other's writes in kept pages.
  const bool cached = impl_->options.order_refresh.count() == 0 && PageCache::keeps(query);
  const PageCache::Key page_key{
      .record_class = &record_class, .order = query.order_field, .limit = query.limit, .skip = query.skip};
  std::uint64_t written = 0;
  if (cached) {
    written = impl_->stamps_of(record_class).writes.load();
    if (auto page = impl_->page_cache.find(page_key, written)) return page;
  }

  // Where to read from: a rung of the order's ladder without an equality, a remembered start of
  // the same query with one.
  std::optional<PageStarts::Start> start;
  std::int64_t offset = query.skip;
  std::string query_key;
  std::uint64_t stamp = 0;
  const bool remembers = query.equal_field && query.skip >= kRememberedSkip;
  if (!query.equal_field) {
    if (impl_->past_the_end(record_class, query.skip)) return none();
    if (auto rung = impl_->ladder_of(record_class, query.order_field).start_for(query.skip)) {
      start = PageStarts::Start{std::move(rung->key.value), std::move(rung->key.object_id)};
      offset = query.skip - rung->place;
    }
  } else if (remembers) {
    query_key = std::string(record_class.name) + '\x1f' +
                (query.order_field ? std::to_string(*query.order_field) : std::string("-")) + '\x1f' +
                std::to_string(*query.equal_field) + '\x1f' + query.equal_value;
    stamp = impl_->query_stamp(record_class, query);
    if (auto found = impl_->page_starts.nearest(query_key, query.skip, stamp)) {
      start = std::move(found->start);
      offset = query.skip - found->skip;
    }
  }

  std::vector<SqlParam> params;
  if (query.equal_field) params.emplace_back(std::string_view(query.equal_value));
  if (start) {
    if (query.order_field) params.push_back(cell_param(start->order_value));
    params.emplace_back(std::string_view(start->object_id));
  }
  params.emplace_back(static_cast<std::int64_t>(query.limit));
  params.emplace_back(offset);
  const PageShape shape{
      .filter = query.equal_field, .order = query.order_field, .from_cursor = start.has_value()};
  const PageStatements& statements = impl_->statements_of(record_class);

  SqlRows rows;
  {
    auto connection = impl_->pool.acquire();
    rows = connection->query(statements.page(shape), params, statements.column_types());
  }
  if (remembers && rows.size() > 0) {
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
  auto page = std::make_shared<const std::vector<Record>>(std::move(records));
  if (cached) impl_->page_cache.keep(page_key, written, page);
  return page;
}

std::int64_t RecordStore::count(const RecordClass& record_class, const Query& query) {
  if (!query.equal_field) {
    impl_->past_the_end(record_class, std::numeric_limits<std::int64_t>::max());
    return impl_->stamps_of(record_class).records.load();
  }
  if (*query.equal_field >= record_class.fields.size() || !record_class.fields[*query.equal_field].filterable)
    throw StoreError(Kind::BadRequest, "this field cannot be queried");
  const ColumnType integer[] = {ColumnType::Integer};
  const SqlParam params[] = {std::string_view(query.equal_value), kMaxFilteredCount + 1};
  auto connection = impl_->pool.acquire();
  const SqlRows rows =
      connection->query(count_sql(impl_->dialect, record_class, *query.equal_field), params, integer);
  const std::int64_t counted = rows.size() > 0 ? cell_integer(rows.at(0, 0)) : 0;
  if (counted > kMaxFilteredCount) {
    throw StoreError(Kind::BadRequest, "more than " + std::to_string(kMaxFilteredCount) +
                                           " records match; a count with an equality stops there");
  }
  return counted;
}

void RecordStore::import_records(const RecordClass& record_class,
                                 const std::function<bool(ImportRecord&)>& next) {
  const bool pg = impl_->dialect == Dialect::Postgres;
  impl_->exclusive([&] {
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
      connection->insert_many(
          record_class.name, table_columns(record_class), [&](std::vector<SqlParam>& row) {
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
                check_change(record_class,
                             FieldChange{.field = f, .increment = false, .value = *record.fields[f]});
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
    impl_->stamps_of(record_class).writes.fetch_add(1);
    impl_->count(record_class, *connection);
  });
  const RecordClass* imported[] = {&record_class};
  impl_->exclusive([&] { impl_->learn_orders(imported); });
}

}  // namespace mox::store
