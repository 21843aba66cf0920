#include "server/store/record_class.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

namespace mox::store {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxNameLength = 63;
constexpr std::size_t kMaxFields = 64;
constexpr std::size_t kMaxClasses = 64;
constexpr std::size_t kMaxTextBytes = 1 << 20;

[[noreturn]] void invalid(const std::string& message) {
  throw std::invalid_argument("record classes: " + message);
}

bool is_identifier(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (!(std::isalpha(static_cast<unsigned char>(name.front())))) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

// Names the store uses itself, on every record or in its own tables.
bool is_reserved(std::string_view name) {
  return name == "objectId" || name == "createdAt" || name == "updatedAt" || name == "ownerKey" ||
         name == "ACL";
}

FieldType parse_type(const std::string& where, const std::string& type) {
  if (type == "text") return FieldType::Text;
  if (type == "integer") return FieldType::Integer;
  if (type == "number") return FieldType::Float;
  if (type == "date") return FieldType::Date;
  invalid(where + ": type must be text, integer, number or date, not \"" + type + "\"");
}

template <typename T>
T member(const Json& object, const char* name, const std::string& where, T fallback) {
  const auto found = object.find(name);
  if (found == object.end()) return fallback;
  try {
    return found->get<T>();
  } catch (const Json::exception&) {
    invalid(where + ": \"" + name + "\" has the wrong type");
  }
}

FieldDef parse_field(const std::string& class_name, const Json& json) {
  if (!json.is_object()) invalid(class_name + ": each field is an object");
  static const std::set<std::string> kKnown{"name",  "type",   "maxBytes", "filter",
                                            "order", "unique", "counter"};
  for (const auto& [key, value] : json.items()) {
    if (!kKnown.contains(key)) invalid(class_name + ": unknown field property \"" + key + "\"");
  }
  FieldDef field;
  field.name = member<std::string>(json, "name", class_name, "");
  const std::string where = class_name + "." + field.name;
  if (!is_identifier(field.name) || is_reserved(field.name)) {
    invalid(class_name + ": \"" + field.name + "\" is not a usable field name");
  }
  field.type = parse_type(where, member<std::string>(json, "type", where, ""));
  field.filterable = member<bool>(json, "filter", where, false);
  field.orderable = member<bool>(json, "order", where, false);
  field.unique = member<bool>(json, "unique", where, false);
  field.max_bytes = member<std::size_t>(json, "maxBytes", where, 0);
  const std::string counter = member<std::string>(json, "counter", where, "");
  if (counter == "tally") {
    field.counter = PublicCounter::Tally;
  } else if (counter == "vote") {
    field.counter = PublicCounter::Vote;
  } else if (!counter.empty()) {
    invalid(where + ": counter must be tally or vote");
  }
  const bool text = field.type == FieldType::Text;
  if (text != (field.max_bytes > 0) || field.max_bytes > kMaxTextBytes) {
    invalid(where + ": a text field needs maxBytes from 1 to " + std::to_string(kMaxTextBytes) +
            ", and only a text field has one");
  }
  if (field.filterable && !text) invalid(where + ": only text fields can be filters");
  if (field.unique && !field.filterable) invalid(where + ": a unique field must also be a filter");
  if (field.orderable && text) invalid(where + ": text fields cannot be orders");
  if (field.public_counter() && field.type != FieldType::Integer) {
    invalid(where + ": only integer fields can be public counters");
  }
  return field;
}

RecordClass parse_class(const Json& json) {
  if (!json.is_object()) invalid("each class is an object");
  for (const auto& [key, value] : json.items()) {
    if (key != "name" && key != "fields") invalid("unknown class property \"" + key + "\"");
  }
  RecordClass record_class;
  record_class.name = member<std::string>(json, "name", "a class", "");
  if (!is_identifier(record_class.name)) invalid("\"" + record_class.name + "\" is not a usable class name");
  const auto fields = json.find("fields");
  if (fields == json.end() || !fields->is_array() || fields->empty() || fields->size() > kMaxFields) {
    invalid(record_class.name + ": fields must be a list of 1 to " + std::to_string(kMaxFields));
  }
  std::set<std::string> seen;
  for (const Json& field : *fields) {
    record_class.fields.push_back(parse_field(record_class.name, field));
    if (!seen.insert(record_class.fields.back().name).second) {
      invalid(record_class.name + ": field \"" + record_class.fields.back().name + "\" is named twice");
    }
  }
  return record_class;
}

}  // namespace

std::optional<std::size_t> RecordClass::field_index(std::string_view field_name) const {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == field_name) return i;
  }
  return std::nullopt;
}

ClassTable::ClassTable(std::vector<RecordClass> classes)
    : classes_(std::make_shared<const std::vector<RecordClass>>(std::move(classes))) {}

ClassTable ClassTable::parse(std::string_view text) {
  Json json;
  try {
    json = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    invalid(std::string("not JSON: ") + error.what());
  }
  if (!json.is_object() || !json.contains("classes") || !json["classes"].is_array()) {
    invalid("expected {\"classes\":[...]}");
  }
  const Json& list = json["classes"];
  if (list.empty() || list.size() > kMaxClasses) {
    invalid("there must be 1 to " + std::to_string(kMaxClasses) + " classes");
  }
  std::vector<RecordClass> classes;
  std::set<std::string> seen;
  for (const Json& entry : list) {
    classes.push_back(parse_class(entry));
    // Tables are named after classes; SQL compares their names without regard to case.
    std::string folded = classes.back().name;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!seen.insert(folded).second) invalid("class \"" + classes.back().name + "\" is named twice");
  }
  return ClassTable(std::move(classes));
}

ClassTable ClassTable::load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::invalid_argument("record classes: cannot read " + path);
  std::ostringstream text;
  text << file.rdbuf();
  try {
    return parse(text.str());
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument(path + ": " + error.what());
  }
}

const RecordClass* ClassTable::find(std::string_view name) const {
  for (const RecordClass& candidate : *classes_) {
    if (candidate.name == name) return &candidate;
  }
  return nullptr;
}

std::string ClassTable::names() const {
  std::string list;
  for (const RecordClass& record_class : *classes_) {
    if (!list.empty()) list += ", ";
    list += record_class.name;
  }
  return list;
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

}  // namespace mox::store
