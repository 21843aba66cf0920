#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "server/store/record_class.h"
#include "server/store/record_store.h"
#include "server/store/sql_connection.h"

namespace mox::store {

// The statements of the record store for one SQL dialect. Identifiers come only from the fixed
// schema; every value is a numbered parameter, in the order each function states.
//
// Columns: "objectId", "createdAt", "updatedAt" (milliseconds), "ownerKey" (hash of the creator's
// key), then one column per field. Integer, Float and Date columns are NOT NULL and hold the
// sentinel below for a field never set, so that orders and cursors compare plain values and a
// never-set field sorts after every real one in a descending order.
inline constexpr std::int64_t kUnsetInteger = std::numeric_limits<std::int64_t>::min();
inline constexpr double kUnsetFloat = std::numeric_limits<double>::lowest();

ColumnType column_type(FieldType type);

// Column names of the insert (all columns) and the types of the selected record columns
// ("objectId", "createdAt", "updatedAt", then the fields).
std::vector<std::string> table_columns(const RecordClass& record_class);
std::vector<ColumnType> record_column_types(const RecordClass& record_class);

std::string create_table_sql(Dialect dialect, const RecordClass& record_class);
// One index per query shape the store accepts: each order, each filter, each filter with each order,
// all ending in "objectId" so that the order is total.
std::vector<std::string> create_index_sql(const RecordClass& record_class);
std::vector<std::string> drop_index_sql(const RecordClass& record_class);

// Parameters: all table columns in table_columns order.
std::string insert_sql(Dialect dialect, const RecordClass& record_class);
// Parameters: objectId. Selects the record columns.
std::string select_one_sql(Dialect dialect, const RecordClass& record_class);
// Parameters: objectId. Selects "ownerKey".
std::string owner_sql(Dialect dialect, const RecordClass& record_class);

struct PageShape {
  std::optional<std::size_t> filter;
  std::optional<std::size_t> order;
  bool from_cursor = false;  // start at a remembered record instead of the first
};
// Parameters: [filter value], [cursor order value if ordered, cursor objectId], limit, offset.
// Selects the record columns, in descending (order field, objectId).
std::string page_sql(Dialect dialect, const RecordClass& record_class, const PageShape& shape);

// Parameters: per change its value (a set) or its amount and then the unset sentinel of its type
// (an Increment); then "updatedAt", objectId and, when check_owner, the owner key hash.
// Returns "updatedAt" and then the new value of each changed field, in change order.
std::string update_sql(Dialect dialect, const RecordClass& record_class, std::span<const FieldChange> changes,
                       bool check_owner);

// Raises FIELDS by an amount each on many records at once, each only while its value lies within
// bounds (so that no raise can saturate). Parameters: "updatedAt"; the objectIds; per field the
// amounts; the lower and the upper bound. On PostgreSQL the objectIds and amounts are arrays in
// the text form ("{a,b}") and the statement changes every record named; on SQLite they are single
// values, one record per run. Returns "objectId", "updatedAt" and the new value of each field.
std::string combined_increment_sql(Dialect dialect, const RecordClass& record_class,
                                   std::span<const std::size_t> fields);

// Parameters: objectId. Selects FIELDS of the record; on PostgreSQL it locks the record until the
// transaction ends.
std::string field_values_sql(Dialect dialect, const RecordClass& record_class,
                             std::span<const std::size_t> fields);

// Parameters: the value, the owner key hash. Selects one "objectId" of a record whose FIELD holds
// the value and that another key made.
std::string taken_sql(Dialect dialect, const RecordClass& record_class, std::size_t field);

// Parameters: the value, the most to count. Selects how many records hold it in FIELD, up to
// that many.
std::string count_sql(Dialect dialect, const RecordClass& record_class, std::size_t field);

// Votes given to vote counters: per class, record, field and voter, the net vote of -1, 0 or 1.
std::string create_votes_sql(Dialect dialect);
// Parameters: class name, objectId, field name, voter, amount. Adds the amount to the voter's
// vote and returns the new vote; when BOUNDED, only while the vote stays within -1 to 1, and
// nothing is returned (and nothing changed) otherwise.
std::string cast_vote_sql(Dialect dialect, bool bounded);
// Parameters: class name, objectId, field name. Forgets every vote on that field of the record.
std::string clear_votes_sql(Dialect dialect);

// The rungs of an order's ladder (rank_ladder.h): the key of every record whose place is a
// multiple of the parameter, place 0 left out. Selects [the order field], "objectId" and the place.
std::string ladder_sql(Dialect dialect, const RecordClass& record_class, std::optional<std::size_t> order);

// The key of the record some places below a start. Parameters: [the start's order value if
// ordered, its objectId, when FROM_START], the offset. Selects [the order field] and "objectId".
std::string key_at_sql(Dialect dialect, const RecordClass& record_class, std::optional<std::size_t> order,
                       bool from_start);

}  // namespace mox::store
