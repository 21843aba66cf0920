#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mox::store {

enum class FieldType { Text, Integer, Float, Date };

// Who may raise a number field by an Increment of at most one either way, besides the record's
// creator. A tally counts events (a play, a clear); a vote is given once per voter and may be taken
// back, so one voter moves it by at most one.
enum class PublicCounter { None, Tally, Vote };

// One field of a record class. The flags decide what the store allows, and every allowed query is
// backed by an index built from them: filterable fields take one equality, orderable fields one
// descending order. A unique field's value belongs to the key that first stored it: no record made
// with another key may carry it.
struct FieldDef {
  std::string name;
  FieldType type = FieldType::Text;
  bool filterable = false;
  bool orderable = false;
  bool unique = false;
  PublicCounter counter = PublicCounter::None;
  std::size_t max_bytes = 0;  // text fields only

  bool public_counter() const { return counter != PublicCounter::None; }
};

struct RecordClass {
  std::string name;
  std::vector<FieldDef> fields;

  std::optional<std::size_t> field_index(std::string_view field_name) const;
};

// The classes a store keeps, given by its user as data. Nothing else can be stored. Every name is a
// plain identifier (letters, digits and underscores, not starting with a digit or an underscore),
// so that it can stand in SQL and URLs as it is.
class ClassTable {
 public:
  // Reads the JSON form:
  //   {"classes":[{"name":"C","fields":[{"name":"F","type":"text","maxBytes":64,"filter":true,
  //                 "unique":true}, {"name":"G","type":"integer","order":true,"counter":"vote"}]}]}
  // Types are "text", "integer", "number" and "date"; "counter" is "tally" or "vote" (integers only).
  // Throws std::invalid_argument naming what is wrong.
  static ClassTable parse(std::string_view json);
  // Reads the JSON form from a file; throws std::invalid_argument when it cannot be read or parsed.
  static ClassTable load(const std::string& path);

  std::span<const RecordClass> classes() const { return *classes_; }
  // Classes keep their addresses for the life of the table and of its copies.
  const RecordClass* find(std::string_view name) const;
  // "A, B, C", for messages.
  std::string names() const;

 private:
  explicit ClassTable(std::vector<RecordClass> classes);
  std::shared_ptr<const std::vector<RecordClass>> classes_;
};

// How a field's type is named in error messages ("a text", "an integer", ...).
const char* field_type_name(FieldType type);

// Integers are 32-bit counters; raising one saturates at these bounds.
inline constexpr long long kIntegerMin = -2147483648LL;
inline constexpr long long kIntegerMax = 2147483647LL;
// Floats are distances; the bound keeps every sum finite.
inline constexpr double kFloatLimit = 1e15;

}  // namespace mox::store
