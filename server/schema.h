#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace mox::store {

enum class FieldType { Text, Integer, Float, Date };

// One field of a record class. The flags decide what the store allows, and every allowed query is
// backed by an index built from them: filterable fields take one equality, orderable fields one
// descending order, and public counters may be raised by anyone, not only by the record's creator.
struct FieldDef {
  std::string_view name;
  FieldType type;
  bool filterable = false;
  bool orderable = false;
  bool public_counter = false;
  std::size_t max_bytes = 0;  // text fields only
};

struct RecordClass {
  std::string_view name;
  std::span<const FieldDef> fields;

  std::optional<std::size_t> field_index(std::string_view field_name) const;
};

// How a field's type is named in error messages ("a text", "an integer", ...).
const char* field_type_name(FieldType type);

// The fixed set of classes the game shares online. Nothing else can be stored.
std::span<const RecordClass> record_classes();
const RecordClass* find_record_class(std::string_view name);

// Integers are the game's 32-bit counters; raising one saturates at these bounds.
inline constexpr long long kIntegerMin = -2147483648LL;
inline constexpr long long kIntegerMax = 2147483647LL;
// Floats are distances; the bound keeps every sum finite.
inline constexpr double kFloatLimit = 1e15;

}  // namespace mox::store
