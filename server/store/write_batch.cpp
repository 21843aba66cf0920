#include "server/store/write_batch.h"

#include <algorithm>
#include <map>

#include "server/store/object_id.h"
#include "server/store/record_cells.h"
#include "server/store/sql_builder.h"
#include "server/store/store_error.h"

namespace mox::store {
namespace {

using Kind = StoreError::Kind;

constexpr int kObjectIdAttempts = 4;

std::string field_label(const RecordClass& record_class, std::size_t field) {
  return "\"" + std::string(record_class.fields[field].name) + "\"";
}

// A write transaction, rolled back unless committed. SQLite takes the write lock at its start, so
// that a transaction never fails half way for want of it.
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
    if (!field.unique || change.increment) continue;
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

void create_record(SqlConnection& connection, Dialect dialect, WriteJob& job, std::vector<OrderMove>& moves) {
  const RecordClass& record_class = *job.record_class;
  std::vector<SqlParam> params(4 + record_class.fields.size());
  params[1] = job.at.ms;
  params[2] = job.at.ms;
  params[3] = std::string_view(job.owner);
  for (std::size_t f = 0; f < record_class.fields.size(); ++f)
    params[4 + f] = unset_param(record_class.fields[f].type);
  for (const FieldChange& change : job.changes) params[4 + change.field] = value_param(change.value);
  check_unique(connection, dialect, record_class, job.changes, job.owner);
  const std::string sql = insert_sql(dialect, record_class);
  std::string object_id;
  for (int attempt = 1;; ++attempt) {
    object_id = new_object_id();
    params[0] = std::string_view(object_id);
    // PostgreSQL aborts the transaction on a clash: the attempt has a savepoint of its own.
    connection.execute("SAVEPOINT attempt");
    try {
      connection.query(sql, params, {});
      connection.execute("RELEASE attempt");
      break;
    } catch (const SqlUniqueViolation&) {
      connection.execute("ROLLBACK TO attempt");
      connection.execute("RELEASE attempt");
      if (attempt == kObjectIdAttempts) throw StoreError(Kind::Unavailable, "no free objectId found");
    }
  }
  std::vector<std::optional<Value>> values(record_class.fields.size());
  for (const FieldChange& change : job.changes) values[change.field] = change.value;
  for (std::size_t f = 0; f < record_class.fields.size(); ++f) {
    if (!record_class.fields[f].orderable) continue;
    moves.push_back(
        OrderMove{&record_class,
                  f,
                  {std::nullopt, OrderKey{column_cell(record_class.fields[f].type, values[f]), object_id}}});
  }
  moves.push_back(
      OrderMove{&record_class, std::nullopt, {std::nullopt, OrderKey{std::monostate{}, object_id}}});
  job.created = Created{std::move(object_id), job.at};
}

void update_record(SqlConnection& connection, Dialect dialect, WriteJob& job, std::vector<OrderMove>& moves) {
  const RecordClass& record_class = *job.record_class;
  const std::span<const FieldChange> changes = job.changes;
  const std::string_view object_id = job.object_id;
  check_unique(connection, dialect, record_class, changes, job.owner);

  // Where the record stood in the orders it moves in, before the change.
  std::vector<std::size_t> ordered;
  std::vector<ColumnType> ordered_types;
  for (const FieldChange& change : changes) {
    if (!record_class.fields[change.field].orderable) continue;
    ordered.push_back(change.field);
    ordered_types.push_back(column_type(record_class.fields[change.field].type));
  }
  const SqlParam id[] = {object_id};
  SqlRows before;
  if (!ordered.empty()) {
    before = connection.query(field_values_sql(dialect, record_class, ordered), id, ordered_types);
  }

  const ColumnType integer[] = {ColumnType::Integer};
  for (const FieldChange& change : changes) {
    const FieldDef& field = record_class.fields[change.field];
    if (field.counter != PublicCounter::Vote || !change.increment) continue;
    const std::int64_t amount = std::get<std::int64_t>(change.value);
    if (amount == 0) continue;
    const SqlParam vote[] = {std::string_view(record_class.name), object_id, std::string_view(field.name),
                             std::string_view(job.voter), amount};
    if (connection.query(cast_vote_sql(dialect, job.is_public), vote, integer).size() == 0) {
      throw StoreError(Kind::Forbidden, field_label(record_class, change.field) +
                                            (amount > 0 ? " was already given" : " was already taken back") +
                                            " by this player; each player gives one");
    }
  }

  std::vector<SqlParam> params;
  std::vector<ColumnType> returned{ColumnType::Integer};
  for (const FieldChange& change : changes) {
    const FieldDef& field = record_class.fields[change.field];
    params.push_back(value_param(change.value));
    if (change.increment) params.push_back(unset_param(field.type));
    returned.push_back(column_type(field.type));
  }
  params.emplace_back(job.at.ms);
  params.emplace_back(object_id);
  if (!job.is_public) params.emplace_back(std::string_view(job.owner));
  const SqlRows rows =
      connection.query(update_sql(dialect, record_class, changes, !job.is_public), params, returned);
  if (rows.size() == 0) {
    const ColumnType text[] = {ColumnType::Text};
    const bool exists = connection.query(owner_sql(dialect, record_class), id, text).size() > 0;
    if (exists && !job.is_public)
      throw StoreError(Kind::Forbidden, "only the key that created this record may change it");
    throw StoreError(Kind::NotFound, "no such record");
  }
  // The creator setting a vote counter starts its count afresh, and every player may vote again.
  for (const FieldChange& change : changes) {
    const FieldDef& field = record_class.fields[change.field];
    if (field.counter != PublicCounter::Vote || change.increment) continue;
    const SqlParam which[] = {std::string_view(record_class.name), object_id, std::string_view(field.name)};
    connection.query(clear_votes_sql(dialect), which, {});
  }

  Updated result{.updated_at = Date{cell_integer(rows.at(0, 0))}, .raised = {}};
  std::size_t ordered_index = 0;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const FieldDef& field = record_class.fields[changes[i].field];
    const SqlCell& now = rows.at(0, 1 + i);
    if (changes[i].increment) {
      if (auto value = field_value(field.type, now))
        result.raised.emplace_back(changes[i].field, std::move(*value));
    }
    if (!field.orderable || before.size() == 0) continue;
    const SqlCell& was = before.at(0, ordered_index++);
    if (was == now) continue;
    moves.push_back(
        OrderMove{&record_class,
                  changes[i].field,
                  {OrderKey{was, std::string(object_id)}, OrderKey{now, std::string(object_id)}}});
  }
  job.updated = std::move(result);
}

// Raises of tallies and nothing else: anyone's, by at most one each.
bool combinable(const WriteJob& job) {
  if (job.create || !job.is_public) return false;
  return std::all_of(job.changes.begin(), job.changes.end(), [&](const FieldChange& change) {
    return change.increment && job.record_class->fields[change.field].counter == PublicCounter::Tally;
  });
}

std::vector<std::size_t> fields_of(const WriteJob& job) {
  std::vector<std::size_t> fields;
  for (const FieldChange& change : job.changes) fields.push_back(change.field);
  std::sort(fields.begin(), fields.end());
  return fields;
}

std::int64_t amount_of(const WriteJob& job, std::size_t field) {
  for (const FieldChange& change : job.changes) {
    if (change.field == field) return std::get<std::int64_t>(change.value);
  }
  return 0;
}

// The raises of one class and one set of fields, by record, in queue order.
struct Combined {
  const RecordClass* record_class = nullptr;
  std::vector<std::size_t> fields;
  std::map<std::string_view, std::vector<WriteJob*>> by_record;
};

std::string array_text(const std::vector<std::string>& items) {
  std::string text = "{";
  for (std::size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : ",") + items[i];
  return text + "}";
}

// Runs one group of raises; the jobs of records it could not raise this way (missing, never set, or
// too near the integer bounds to add up the raises without saturating) go to LEFT_OVER.
void run_combined(SqlConnection& connection, Dialect dialect, const Combined& group, Date at,
                  std::vector<OrderMove>& moves, std::vector<WriteJob*>& left_over) {
  const RecordClass& record_class = *group.record_class;
  const std::size_t n = group.fields.size();
  std::size_t most = 1;
  for (const auto& [object_id, jobs] : group.by_record) most = std::max(most, jobs.size());
  const auto reach = static_cast<std::int64_t>(most);
  const std::string sql = combined_increment_sql(dialect, record_class, group.fields);
  std::vector<ColumnType> columns{ColumnType::Text, ColumnType::Integer};
  columns.resize(2 + n, ColumnType::Integer);

  const auto totals_of = [&](const std::vector<WriteJob*>& jobs) {
    std::vector<std::int64_t> totals(n, 0);
    for (const WriteJob* job : jobs) {
      for (std::size_t f = 0; f < n; ++f) totals[f] += amount_of(*job, group.fields[f]);
    }
    return totals;
  };
  SqlRows rows;
  if (dialect == Dialect::Postgres) {
    std::vector<std::string> ids;
    std::vector<std::vector<std::string>> amounts(n);
    for (const auto& [object_id, jobs] : group.by_record) {
      ids.emplace_back(object_id);
      const auto totals = totals_of(jobs);
      for (std::size_t f = 0; f < n; ++f) amounts[f].push_back(std::to_string(totals[f]));
    }
    std::vector<std::string> texts{array_text(ids)};
    for (const auto& list : amounts) texts.push_back(array_text(list));
    std::vector<SqlParam> params{at.ms};
    for (const std::string& text : texts) params.emplace_back(std::string_view(text));
    params.emplace_back(kIntegerMin + reach);
    params.emplace_back(kIntegerMax - reach);
    rows = connection.query(sql, params, columns);
  } else {
    rows.columns = columns.size();
    for (const auto& [object_id, jobs] : group.by_record) {
      std::vector<SqlParam> params{at.ms, object_id};
      for (const std::int64_t total : totals_of(jobs)) params.emplace_back(total);
      params.emplace_back(kIntegerMin + reach);
      params.emplace_back(kIntegerMax - reach);
      const SqlRows one = connection.query(sql, params, columns);
      rows.cells.insert(rows.cells.end(), one.cells.begin(), one.cells.end());
    }
  }

  std::map<std::string_view, std::size_t> raised;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto found = group.by_record.find(std::get<std::string>(rows.at(r, 0)));
    if (found != group.by_record.end()) raised.emplace(found->first, r);
  }
  for (const auto& [object_id, jobs] : group.by_record) {
    const auto row = raised.find(object_id);
    if (row == raised.end()) {
      left_over.insert(left_over.end(), jobs.begin(), jobs.end());
      continue;
    }
    const std::size_t r = row->second;
    const auto totals = totals_of(jobs);
    std::vector<std::int64_t> value(n);
    for (std::size_t f = 0; f < n; ++f) value[f] = cell_integer(rows.at(r, 2 + f)) - totals[f];
    for (WriteJob* job : jobs) {
      Updated updated{.updated_at = Date{cell_integer(rows.at(r, 1))}, .raised = {}};
      for (std::size_t f = 0; f < n; ++f) value[f] += amount_of(*job, group.fields[f]);
      for (const FieldChange& change : job->changes) {
        const auto f = static_cast<std::size_t>(
            std::find(group.fields.begin(), group.fields.end(), change.field) - group.fields.begin());
        updated.raised.emplace_back(change.field, Value(value[f]));
      }
      job->updated = std::move(updated);
    }
    for (std::size_t f = 0; f < n; ++f) {
      if (totals[f] == 0 || !record_class.fields[group.fields[f]].orderable) continue;
      const std::int64_t now = cell_integer(rows.at(r, 2 + f));
      moves.push_back(OrderMove{
          &record_class,
          group.fields[f],
          {OrderKey{now - totals[f], std::string(object_id)}, OrderKey{now, std::string(object_id)}}});
    }
  }
}

// Runs one write within the batch; a refused write is rolled back to where it began.
void run_alone(SqlConnection& connection, Dialect dialect, WriteJob& job, std::vector<OrderMove>& moves) {
  std::vector<OrderMove> own;
  connection.execute("SAVEPOINT job");
  try {
    if (job.create) {
      create_record(connection, dialect, job, own);
    } else {
      update_record(connection, dialect, job, own);
    }
  } catch (const StoreError& error) {
    connection.execute("ROLLBACK TO job");
    connection.execute("RELEASE job");
    job.created.reset();
    job.updated.reset();
    job.error = std::current_exception();
    return;
  }
  connection.execute("RELEASE job");
  moves.insert(moves.end(), own.begin(), own.end());
}

}  // namespace

void run_write_batch(SqlConnection& connection, Dialect dialect, std::span<WriteJob* const> jobs,
                     std::vector<OrderMove>& moves) {
  std::vector<Combined> groups;
  std::vector<WriteJob*> alone;
  for (WriteJob* job : jobs) {
    if (!combinable(*job)) {
      alone.push_back(job);
      continue;
    }
    std::vector<std::size_t> fields = fields_of(*job);
    auto group = std::find_if(groups.begin(), groups.end(), [&](const Combined& g) {
      return g.record_class == job->record_class && g.fields == fields;
    });
    if (group == groups.end()) {
      groups.push_back(Combined{job->record_class, std::move(fields), {}});
      group = std::prev(groups.end());
    }
    group->by_record[job->object_id].push_back(job);
  }
  try {
    // One statement alone needs no transaction around it; on SQLite every batch takes the write
    // lock once, at its start.
    std::optional<Transaction> transaction;
    if (dialect == Dialect::Sqlite || !alone.empty() || groups.size() > 1)
      transaction.emplace(connection, dialect);
    Date at;
    for (const WriteJob* job : jobs) at = std::max(at, job->at);
    std::vector<WriteJob*> left_over;
    for (const Combined& group : groups) run_combined(connection, dialect, group, at, moves, left_over);
    if (!left_over.empty()) {
      if (!transaction) transaction.emplace(connection, dialect);
      // In queue order, as the raises would have run one by one.
      std::map<const WriteJob*, std::size_t> place;
      for (std::size_t i = 0; i < jobs.size(); ++i) place.emplace(jobs[i], i);
      std::sort(left_over.begin(), left_over.end(),
                [&](const WriteJob* a, const WriteJob* b) { return place[a] < place[b]; });
      alone.insert(alone.begin(), left_over.begin(), left_over.end());
    }
    for (WriteJob* job : alone) run_alone(connection, dialect, *job, moves);
    if (transaction) transaction->commit();
  } catch (...) {
    // Nothing of the batch was kept.
    std::exception_ptr error = std::current_exception();
    try {
      throw;
    } catch (const SqlUniqueViolation& violation) {
      error = std::make_exception_ptr(StoreError(Kind::Unavailable, violation.what()));
    } catch (const StoreError&) {
    } catch (const std::exception& failure) {
      error = std::make_exception_ptr(StoreError(Kind::Internal, failure.what()));
    } catch (...) {
      error = std::make_exception_ptr(StoreError(Kind::Internal, "unknown failure"));
    }
    moves.clear();
    for (WriteJob* job : jobs) {
      job->created.reset();
      job->updated.reset();
      job->error = error;
    }
  }
}

}  // namespace mox::store
