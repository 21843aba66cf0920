#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/store/record_class.h"
#include "server/store/record_store.h"
#include "server/store/sql_connection.h"

namespace mox::store {

// Field values as they travel to and from the database. Number columns hold a sentinel for a
// field never set (sql_builder.h), so a value read back may be none.
SqlParam unset_param(FieldType type);
SqlParam value_param(const Value& value);
SqlParam cell_param(const SqlCell& cell);
std::optional<Value> field_value(FieldType type, const SqlCell& cell);
// The cell as an integer or text; 0 or empty for a cell of another type.
std::int64_t cell_integer(const SqlCell& cell);
std::string cell_text(const SqlCell& cell);
// What a field's column holds for VALUE (its sentinel for none), as the order compares it.
SqlCell column_cell(FieldType type, const std::optional<Value>& value);

}  // namespace mox::store
