#include "server/store/sql_builder.h"

namespace mox::store {
namespace {

std::string quoted(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

const char* pg_type(ColumnType type) {
  switch (type) {
    case ColumnType::Integer:
      return "bigint";
    case ColumnType::Float:
      return "double precision";
    case ColumnType::Text:
      break;
  }
  return "text";
}

const char* sqlite_type(ColumnType type) {
  switch (type) {
    case ColumnType::Integer:
      return "INTEGER";
    case ColumnType::Float:
      return "REAL";
    case ColumnType::Text:
      break;
  }
  return "TEXT";
}

// Numbered parameters; PostgreSQL gets each one's type spelled out, since it cannot always infer
// one (a bare parameter in a CASE, for instance).
class Parameters {
 public:
  explicit Parameters(Dialect dialect) : dialect_(dialect) {}

  std::string next(ColumnType type) {
    ++count_;
    if (dialect_ == Dialect::Sqlite) return "?" + std::to_string(count_);
    return "$" + std::to_string(count_) + "::" + pg_type(type);
  }

 private:
  Dialect dialect_;
  int count_ = 0;
};

std::string record_columns_list(const RecordClass& record_class) {
  std::string list = "\"objectId\", \"createdAt\", \"updatedAt\"";
  for (const FieldDef& field : record_class.fields) list += ", " + quoted(field.name);
  return list;
}

std::string index_name(const RecordClass& record_class, const FieldDef* filter, const FieldDef* order) {
  std::string name = std::string(record_class.name) + "_by";
  if (filter != nullptr) name += "_" + std::string(filter->name);
  if (order != nullptr) name += "_" + std::string(order->name);
  return quoted(name);
}

struct IndexShape {
  const FieldDef* filter;
  const FieldDef* order;
};

std::vector<IndexShape> index_shapes(const RecordClass& record_class) {
  std::vector<IndexShape> shapes;
  for (const FieldDef& order : record_class.fields) {
    if (order.orderable) shapes.push_back({nullptr, &order});
  }
  for (const FieldDef& filter : record_class.fields) {
    if (!filter.filterable) continue;
    shapes.push_back({&filter, nullptr});
    for (const FieldDef& order : record_class.fields) {
      if (order.orderable) shapes.push_back({&filter, &order});
    }
  }
  return shapes;
}

std::string saturating_increment(const std::string& column, const std::string& amount,
                                 const std::string& unset) {
  const std::string max = std::to_string(kIntegerMax);
  const std::string min = std::to_string(kIntegerMin);
  // The comparisons are arranged so that no intermediate sum can leave the 64-bit range.
  return "CASE WHEN " + column + " = " + unset + " THEN " + amount + " WHEN " + amount + " > 0 AND " +
         column + " > " + max + " - " + amount + " THEN " + max + " WHEN " + amount + " < 0 AND " + column +
         " < " + min + " - " + amount + " THEN " + min + " ELSE " + column + " + " + amount + " END";
}

}  // namespace

ColumnType column_type(FieldType type) {
  switch (type) {
    case FieldType::Integer:
    case FieldType::Date:
      return ColumnType::Integer;
    case FieldType::Float:
      return ColumnType::Float;
    case FieldType::Text:
      break;
  }
  return ColumnType::Text;
}

std::vector<std::string> table_columns(const RecordClass& record_class) {
  std::vector<std::string> columns{"objectId", "createdAt", "updatedAt", "ownerKey"};
  for (const FieldDef& field : record_class.fields) columns.emplace_back(field.name);
  return columns;
}

std::vector<ColumnType> record_column_types(const RecordClass& record_class) {
  std::vector<ColumnType> types{ColumnType::Text, ColumnType::Integer, ColumnType::Integer};
  for (const FieldDef& field : record_class.fields) types.push_back(column_type(field.type));
  return types;
}

std::string create_table_sql(Dialect dialect, const RecordClass& record_class) {
  const bool pg = dialect == Dialect::Postgres;
  // Binary collation: objectIds and filter values compare byte by byte on both engines.
  const std::string text = pg ? "text COLLATE \"C\"" : "TEXT";
  const auto type = [&](ColumnType column) {
    return pg ? std::string(pg_type(column)) : sqlite_type(column);
  };
  std::string sql = "CREATE TABLE IF NOT EXISTS " + quoted(record_class.name) + " (\"objectId\" " + text +
                    " PRIMARY KEY NOT NULL, \"createdAt\" " + type(ColumnType::Integer) +
                    " NOT NULL, \"updatedAt\" " + type(ColumnType::Integer) + " NOT NULL, \"ownerKey\" " +
                    text + " NOT NULL";
  for (const FieldDef& field : record_class.fields) {
    const ColumnType column = column_type(field.type);
    sql += ", " + quoted(field.name) + " " + (column == ColumnType::Text ? text : type(column));
    if (column != ColumnType::Text) sql += " NOT NULL";
  }
  return sql + ")";
}

std::vector<std::string> create_index_sql(const RecordClass& record_class) {
  std::vector<std::string> statements;
  for (const IndexShape& shape : index_shapes(record_class)) {
    std::string columns;
    if (shape.filter != nullptr) columns += quoted(shape.filter->name) + ", ";
    if (shape.order != nullptr) columns += quoted(shape.order->name) + ", ";
    statements.push_back("CREATE INDEX IF NOT EXISTS " + index_name(record_class, shape.filter, shape.order) +
                         " ON " + quoted(record_class.name) + " (" + columns + "\"objectId\")");
  }
  return statements;
}

std::vector<std::string> drop_index_sql(const RecordClass& record_class) {
  std::vector<std::string> statements;
  for (const IndexShape& shape : index_shapes(record_class)) {
    statements.push_back("DROP INDEX IF EXISTS " + index_name(record_class, shape.filter, shape.order));
  }
  return statements;
}

std::string insert_sql(Dialect dialect, const RecordClass& record_class) {
  Parameters parameters(dialect);
  std::string names;
  std::string values;
  const auto add = [&](std::string_view name, ColumnType type) {
    names += (names.empty() ? "" : ", ") + quoted(name);
    values += (values.empty() ? "" : ", ") + parameters.next(type);
  };
  add("objectId", ColumnType::Text);
  add("createdAt", ColumnType::Integer);
  add("updatedAt", ColumnType::Integer);
  add("ownerKey", ColumnType::Text);
  for (const FieldDef& field : record_class.fields) add(field.name, column_type(field.type));
  return "INSERT INTO " + quoted(record_class.name) + " (" + names + ") VALUES (" + values + ")";
}

std::string select_one_sql(Dialect dialect, const RecordClass& record_class) {
  Parameters parameters(dialect);
  return "SELECT " + record_columns_list(record_class) + " FROM " + quoted(record_class.name) +
         " WHERE \"objectId\" = " + parameters.next(ColumnType::Text);
}

std::string owner_sql(Dialect dialect, const RecordClass& record_class) {
  Parameters parameters(dialect);
  return "SELECT \"ownerKey\" FROM " + quoted(record_class.name) +
         " WHERE \"objectId\" = " + parameters.next(ColumnType::Text);
}

std::string page_sql(Dialect dialect, const RecordClass& record_class, const PageShape& shape) {
  Parameters parameters(dialect);
  std::vector<std::string> conditions;
  if (shape.filter) {
    conditions.push_back(quoted(record_class.fields[*shape.filter].name) + " = " +
                         parameters.next(ColumnType::Text));
  }
  if (shape.from_cursor) {
    if (shape.order) {
      const FieldDef& order = record_class.fields[*shape.order];
      const std::string value = parameters.next(column_type(order.type));
      conditions.push_back("(" + quoted(order.name) + ", \"objectId\") <= (" + value + ", " +
                           parameters.next(ColumnType::Text) + ")");
    } else {
      conditions.push_back("\"objectId\" <= " + parameters.next(ColumnType::Text));
    }
  }
  std::string sql = "SELECT " + record_columns_list(record_class) + " FROM " + quoted(record_class.name);
  for (std::size_t i = 0; i < conditions.size(); ++i) sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
  sql += " ORDER BY ";
  if (shape.order) sql += quoted(record_class.fields[*shape.order].name) + " DESC, ";
  sql += "\"objectId\" DESC LIMIT " + parameters.next(ColumnType::Integer);
  sql += " OFFSET " + parameters.next(ColumnType::Integer);
  return sql;
}

std::string update_sql(Dialect dialect, const RecordClass& record_class, std::span<const FieldChange> changes,
                       bool check_owner) {
  Parameters parameters(dialect);
  std::string assignments;
  std::string returning = "\"updatedAt\"";
  for (const FieldChange& change : changes) {
    const FieldDef& field = record_class.fields[change.field];
    const std::string column = quoted(field.name);
    const ColumnType type = column_type(field.type);
    std::string value;
    if (!change.increment) {
      value = parameters.next(type);
    } else {
      const std::string amount = parameters.next(type);
      const std::string unset = parameters.next(type);
      value = type == ColumnType::Integer ? saturating_increment(column, amount, unset)
                                          : "CASE WHEN " + column + " = " + unset + " THEN " + amount +
                                                " ELSE " + column + " + " + amount + " END";
    }
    returning += ", " + column;
    assignments += column + " = " + value + ", ";
  }
  // One numbered parameter per statement: the operands of + are evaluated in no fixed order.
  std::string sql = "UPDATE " + quoted(record_class.name) + " SET " + assignments + "\"updatedAt\" = ";
  sql += parameters.next(ColumnType::Integer);
  sql += " WHERE \"objectId\" = ";
  sql += parameters.next(ColumnType::Text);
  if (check_owner) sql += " AND \"ownerKey\" = " + parameters.next(ColumnType::Text);
  return sql + " RETURNING " + returning;
}

std::string taken_sql(Dialect dialect, const RecordClass& record_class, std::size_t field) {
  Parameters parameters(dialect);
  std::string sql = "SELECT \"objectId\" FROM " + quoted(record_class.name) + " WHERE " +
                    quoted(record_class.fields[field].name) + " = " + parameters.next(ColumnType::Text);
  sql += " AND \"ownerKey\" <> " + parameters.next(ColumnType::Text);
  return sql + " LIMIT 1";
}

std::string count_sql(Dialect dialect, const RecordClass& record_class, std::size_t field) {
  Parameters parameters(dialect);
  std::string sql = "SELECT COUNT(*) FROM (SELECT 1 FROM " + quoted(record_class.name) + " WHERE " +
                    quoted(record_class.fields[field].name) + " = " + parameters.next(ColumnType::Text);
  return sql + " LIMIT " + parameters.next(ColumnType::Integer) + ") AS c";
}

std::string create_votes_sql(Dialect dialect) {
  const std::string text = dialect == Dialect::Postgres ? "text COLLATE \"C\" NOT NULL" : "TEXT NOT NULL";
  return "CREATE TABLE IF NOT EXISTS \"_votes\" (\"className\" " + text + ", \"objectId\" " + text +
         ", \"field\" " + text + ", \"voter\" " + text +
         ", \"vote\" INTEGER NOT NULL, PRIMARY KEY (\"className\", \"objectId\", \"field\", \"voter\"))";
}

std::string cast_vote_sql(Dialect dialect, bool bounded) {
  Parameters parameters(dialect);
  std::string values;
  for (int i = 0; i < 4; ++i) values += parameters.next(ColumnType::Text) + ", ";
  values += parameters.next(ColumnType::Integer);
  std::string sql =
      "INSERT INTO \"_votes\" (\"className\", \"objectId\", \"field\", \"voter\", \"vote\") VALUES (" +
      values +
      ") ON CONFLICT (\"className\", \"objectId\", \"field\", \"voter\") DO UPDATE SET \"vote\" = "
      "\"_votes\".\"vote\" + excluded.\"vote\"";
  if (bounded) sql += " WHERE \"_votes\".\"vote\" + excluded.\"vote\" BETWEEN -1 AND 1";
  return sql + " RETURNING \"vote\"";
}

std::string clear_votes_sql(Dialect dialect) {
  Parameters parameters(dialect);
  std::string sql = "DELETE FROM \"_votes\" WHERE \"className\" = " + parameters.next(ColumnType::Text);
  sql += " AND \"objectId\" = " + parameters.next(ColumnType::Text);
  return sql + " AND \"field\" = " + parameters.next(ColumnType::Text);
}

std::string combined_increment_sql(Dialect dialect, const RecordClass& record_class,
                                   std::span<const std::size_t> fields) {
  const bool pg = dialect == Dialect::Postgres;
  // PostgreSQL joins the table to the arrays; SQLite names the one record.
  const std::string t = pg ? "t." : "";
  // Parameters: 1 "updatedAt", 2 objectIds, 3 .. 2 + n amounts, then the bounds.
  const std::size_t lower = 3 + fields.size(), upper = lower + 1;
  const auto param = [&](std::size_t number, const char* pg_type_name) {
    return pg ? "$" + std::to_string(number) + "::" + pg_type_name : "?" + std::to_string(number);
  };
  std::string sql = "UPDATE " + quoted(record_class.name) + (pg ? " AS t" : "") + " SET ";
  std::string returning = " RETURNING " + t + "\"objectId\", " + t + "\"updatedAt\"";
  std::string guards;
  std::string names = "\"objectId\"", arrays = param(2, "text[]");
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string column = quoted(record_class.fields[fields[i]].name);
    const std::string amount = pg ? "v.\"a" + std::to_string(i) + "\"" : param(3 + i, "bigint");
    sql += column + " = " + t + column + " + " + amount + ", ";
    guards += " AND " + t + column + " BETWEEN " + param(lower, "bigint") + " AND " + param(upper, "bigint");
    returning += ", " + t + column;
    names += ", \"a" + std::to_string(i) + "\"";
    arrays += ", " + param(3 + i, "bigint[]");
  }
  sql += "\"updatedAt\" = " + param(1, "bigint");
  if (pg) {
    sql += " FROM unnest(" + arrays + ") AS v(" + names +
           ") WHERE t.\"objectId\" = v.\"objectId\" COLLATE \"C\"";
  } else {
    sql += " WHERE \"objectId\" = " + param(2, "text");
  }
  return sql + guards + returning;
}

std::string field_values_sql(Dialect dialect, const RecordClass& record_class,
                             std::span<const std::size_t> fields) {
  Parameters parameters(dialect);
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    sql += (i == 0 ? "" : ", ") + quoted(record_class.fields[fields[i]].name);
  }
  sql += " FROM " + quoted(record_class.name) + " WHERE \"objectId\" = " + parameters.next(ColumnType::Text);
  return dialect == Dialect::Postgres ? sql + " FOR UPDATE" : sql;
}

namespace {

std::string order_by(const RecordClass& record_class, std::optional<std::size_t> order) {
  return (order ? quoted(record_class.fields[*order].name) + " DESC, " : std::string()) + "\"objectId\" DESC";
}

std::string key_columns(const RecordClass& record_class, std::optional<std::size_t> order) {
  return (order ? quoted(record_class.fields[*order].name) + ", " : std::string()) + "\"objectId\"";
}

}  // namespace

std::string ladder_sql(Dialect dialect, const RecordClass& record_class, std::optional<std::size_t> order) {
  Parameters parameters(dialect);
  const std::string columns = key_columns(record_class, order);
  return "SELECT " + columns + ", \"place\" FROM (SELECT " + columns + ", ROW_NUMBER() OVER (ORDER BY " +
         order_by(record_class, order) + ") - 1 AS \"place\" FROM " + quoted(record_class.name) +
         ") AS r WHERE \"place\" > 0 AND \"place\" % " + parameters.next(ColumnType::Integer) + " = 0";
}

std::string key_at_sql(Dialect dialect, const RecordClass& record_class, std::optional<std::size_t> order,
                       bool from_start) {
  Parameters parameters(dialect);
  std::string sql = "SELECT " + key_columns(record_class, order) + " FROM " + quoted(record_class.name);
  if (from_start) {
    if (order) {
      const std::string value = parameters.next(column_type(record_class.fields[*order].type));
      sql += " WHERE (" + quoted(record_class.fields[*order].name) + ", \"objectId\") <= (" + value + ", " +
             parameters.next(ColumnType::Text) + ")";
    } else {
      sql += " WHERE \"objectId\" <= " + parameters.next(ColumnType::Text);
    }
  }
  return sql + " ORDER BY " + order_by(record_class, order) + " LIMIT 1 OFFSET " +
         parameters.next(ColumnType::Integer);
}

}  // namespace mox::store
