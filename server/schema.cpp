#include "server/schema.h"

#include <array>

namespace mox::store {
namespace {

constexpr std::size_t kIdBytes = 64;
constexpr std::size_t kNameBytes = 1024;
constexpr std::size_t kCourseDataBytes = 16384;

constexpr std::array kOnlineCourseFields{
    FieldSpec{.name = "CID", .type = FieldType::Text, .filterable = true, .max_bytes = kIdBytes},
    FieldSpec{.name = "ID", .type = FieldType::Text, .filterable = true, .max_bytes = kIdBytes},
    FieldSpec{.name = "Name", .type = FieldType::Text, .max_bytes = kNameBytes},
    FieldSpec{.name = "CName", .type = FieldType::Text, .max_bytes = kNameBytes},
    FieldSpec{.name = "Cdata", .type = FieldType::Text, .max_bytes = kCourseDataBytes},
    FieldSpec{.name = "star", .type = FieldType::Integer, .orderable = true, .public_counter = true},
    FieldSpec{.name = "play", .type = FieldType::Integer, .orderable = true, .public_counter = true},
    FieldSpec{.name = "clear", .type = FieldType::Integer, .public_counter = true},
    FieldSpec{.name = "UploadTime", .type = FieldType::Date, .orderable = true},
};

constexpr std::array kEndlessHighScoreFields{
    FieldSpec{.name = "ID", .type = FieldType::Text, .filterable = true, .max_bytes = kIdBytes},
    FieldSpec{.name = "Name", .type = FieldType::Text, .max_bytes = kNameBytes},
    FieldSpec{.name = "ScoreA", .type = FieldType::Float, .orderable = true},
    FieldSpec{.name = "ScoreB", .type = FieldType::Float, .orderable = true},
    FieldSpec{.name = "ScoreC", .type = FieldType::Float, .orderable = true},
    FieldSpec{.name = "ScoreD", .type = FieldType::Float, .orderable = true},
    FieldSpec{.name = "ScoreE", .type = FieldType::Float, .orderable = true},
};

constexpr std::array kSousaFields{
    FieldSpec{.name = "ID", .type = FieldType::Text, .filterable = true, .max_bytes = kIdBytes},
    FieldSpec{.name = "sousa", .type = FieldType::Text, .max_bytes = kIdBytes},
};

constexpr std::array kClasses{
    ClassSpec{.name = "OnlineCourse", .fields = kOnlineCourseFields},
    ClassSpec{.name = "EndlessHighScore", .fields = kEndlessHighScoreFields},
    ClassSpec{.name = "Sousa", .fields = kSousaFields},
};

}  // namespace

std::optional<std::size_t> ClassSpec::field_index(std::string_view field_name) const {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == field_name) return i;
  }
  return std::nullopt;
}

std::span<const ClassSpec> record_classes() { return kClasses; }

const ClassSpec* find_record_class(std::string_view name) {
  for (const ClassSpec& spec : kClasses) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

}  // namespace mox::store
