/*
 * Holds the constant tables that describe what can be stored, and finds classes and fields in them
 * by name. A field's position in its array is the index that queries, changes and the SQL column
 * order rely on, so reordering an array changes the meaning of those indexes. The tables are
 * constexpr with static lifetime, so the pointers and spans handed out stay valid while the
 * program runs.
 */
#include "server/schema.h"

#include <array>

namespace mox::store {
namespace {

constexpr std::size_t kIdBytes = 64;
constexpr std::size_t kNameBytes = 1024;
constexpr std::size_t kCourseDataBytes = 16384;

// Three orderable and two filterable fields give 3 + 2 + 2 * 3 = 11 indexes, each of which adds
// work to an insert.
constexpr std::array kOnlineCourseFields{
    FieldDef{.name = "CID", .type = FieldType::Text, .filterable = true, .max_bytes = kIdBytes},
    FieldDef{.name = "ID", .type = FieldType::Text, .filterable = true, .max_bytes = kIdBytes},
    FieldDef{.name = "Name", .type = FieldType::Text, .max_bytes = kNameBytes},
    FieldDef{.name = "CName", .type = FieldType::Text, .max_bytes = kNameBytes},
    FieldDef{.name = "Cdata", .type = FieldType::Text, .max_bytes = kCourseDataBytes},
    FieldDef{.name = "star", .type = FieldType::Integer, .orderable = true, .public_counter = true},
    FieldDef{.name = "play", .type = FieldType::Integer, .orderable = true, .public_counter = true},
    FieldDef{.name = "clear", .type = FieldType::Integer, .public_counter = true},
    FieldDef{.name = "UploadTime", .type = FieldType::Date, .orderable = true},
};

constexpr std::array kEndlessHighScoreFields{
    FieldDef{.name = "ID", .type = FieldType::Text, .filterable = true, .max_bytes = kIdBytes},
    FieldDef{.name = "Name", .type = FieldType::Text, .max_bytes = kNameBytes},
    FieldDef{.name = "ScoreA", .type = FieldType::Float, .orderable = true},
    FieldDef{.name = "ScoreB", .type = FieldType::Float, .orderable = true},
    FieldDef{.name = "ScoreC", .type = FieldType::Float, .orderable = true},
    FieldDef{.name = "ScoreD", .type = FieldType::Float, .orderable = true},
    FieldDef{.name = "ScoreE", .type = FieldType::Float, .orderable = true},
};

constexpr std::array kSousaFields{
    FieldDef{.name = "ID", .type = FieldType::Text, .filterable = true, .max_bytes = kIdBytes},
    FieldDef{.name = "sousa", .type = FieldType::Text, .max_bytes = kIdBytes},
};

// Each span points into an array above instead of copying it, so those arrays need static storage.
constexpr std::array kClasses{
    RecordClass{.name = "OnlineCourse", .fields = kOnlineCourseFields},
    RecordClass{.name = "EndlessHighScore", .fields = kEndlessHighScoreFields},
    RecordClass{.name = "Sousa", .fields = kSousaFields},
};

}  // namespace

// The match is exact and case-sensitive: "star" in OnlineCourse gives 5, "Star" gives an empty
// optional.
std::optional<std::size_t> RecordClass::field_index(std::string_view field_name) const {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == field_name) return i;
  }
  return std::nullopt;
}

const char* field_type_name(FieldType type) {
  switch (type) {
    case FieldType::Text:
      return "a text";
    case FieldType::Integer:
      return "an integer";
    case FieldType::Float:
      return "a number";
    case FieldType::Date:
      break;
  }
  return "a date {\"__type\":\"Date\",\"iso\":\"YYYY-MM-DDTHH:MM:SS.mmmZ\"}";
}

std::span<const RecordClass> record_classes() {
  return kClasses;
}

const RecordClass* find_record_class(std::string_view name) {
  // Iterating by reference matters, because the address returned must be that of the table's
  // element and not of a loop copy.
  for (const RecordClass& candidate : kClasses) {
    if (candidate.name == name) return &candidate;
  }
  return nullptr;
}

}  // namespace mox::store
