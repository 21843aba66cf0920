#include "server/store/record_cells.h"

#include "server/store/sql_builder.h"

namespace mox::store {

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

SqlCell column_cell(FieldType type, const std::optional<Value>& value) {
  switch (type) {
    case FieldType::Integer:
      return value ? std::get<std::int64_t>(*value) : kUnsetInteger;
    case FieldType::Date:
      return value ? std::get<Date>(*value).ms : kUnsetInteger;
    case FieldType::Float:
      return value ? std::get<double>(*value) : kUnsetFloat;
    case FieldType::Text:
      break;
  }
  if (value) return std::get<std::string>(*value);
  return std::monostate{};
}

}  // namespace mox::store
