#include "platform/online/online_wire.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "server/store/iso_date.h"
#include "server/store/object_id.h"

namespace mox {

namespace {

using Json = nlohmann::json;
using store::FieldType;

constexpr std::string_view kClassesPath = "/1/classes/";
// The store's answers are flat records; anything deeper is not one of them and is not built.
constexpr int kMaxAnswerDepth = 8;

struct TooDeep {};

OnlineError Error(OnlineError::Kind kind, std::string message, int status = 0) {
  return OnlineError{kind, status, std::move(message)};
}

OnlineError BadAnswer(const std::string& what) {
  return Error(OnlineError::Kind::BadAnswer, "the store's answer is malformed: " + what);
}

// Throws OnlineError for a value that cannot go on the wire.
Json ValueJson(const std::string& field, const OnlineValue& value) {
  if (const std::string* text = value.Text()) return *text;
  if (value.IsInt()) return value.ToInt();
  if (value.IsFloat()) {
    if (!std::isfinite(value.ToDouble()))
      throw Error(OnlineError::Kind::Invalid, "\"" + field + "\" is not a finite number");
    return value.ToDouble();
  }
  const OnlineDate date = *value.ToDate();
  const int64_t ms = date.time_since_epoch().count();
  if (ms < store::kEarliestDateMs || ms > store::kLatestDateMs)
    throw Error(OnlineError::Kind::Invalid, "\"" + field + "\" lies outside the years 0000 to 9999");
  return Json{{"__type", "Date"}, {"iso", store::format_iso_date(store::Date{ms})}};
}

// Text that is not UTF-8 cannot be written as JSON.
std::string Dump(const Json& json) {
  try {
    return json.dump();
  } catch (const Json::type_error&) {
    throw Error(OnlineError::Kind::Invalid, "a text to send is not UTF-8");
  }
}

bool IsPublicCounter(const store::ClassTable& classes, const std::string& className,
                     const std::string& field) {
  const store::RecordClass* recordClass = classes.find(className);
  if (recordClass == nullptr) return false;
  const auto index = recordClass->field_index(field);
  return index && recordClass->fields[*index].public_counter();
}

std::optional<Json> ParseAnswer(std::string_view body) {
  try {
    Json json = Json::parse(body.begin(), body.end(), [](int depth, Json::parse_event_t, Json&) {
      if (depth > kMaxAnswerDepth) throw TooDeep{};
      return true;
    });
    return json;
  } catch (const Json::exception&) {
  } catch (const TooDeep&) {
  }
  return std::nullopt;
}

// A failed request, or an answer with another status than EXPECTED, as the error it means.
std::optional<OnlineError> StatusError(const OnlineResponse& response, int expected) {
  if (response.failed) return response.failure;
  if (response.status == expected) return std::nullopt;
  std::string message = "the store answered " + std::to_string(response.status);
  if (const auto json = ParseAnswer(response.body); json && json->is_object()) {
    if (const auto found = json->find("error"); found != json->end() && found->is_string())
      message += ": " + found->get<std::string>();
  }
  return Error(OnlineError::Kind::Refused, std::move(message), response.status);
}

std::optional<OnlineDate> IsoDate(const Json& json) {
  if (!json.is_string()) return std::nullopt;
  const auto date = store::parse_iso_date(json.get_ref<const std::string&>());
  if (!date) return std::nullopt;
  return OnlineDate{std::chrono::milliseconds{date->ms}};
}

std::optional<OnlineValue> FieldValue(FieldType type, const Json& json) {
  switch (type) {
    case FieldType::Text:
      if (json.is_string()) return OnlineValue(json.get<std::string>());
      return std::nullopt;
    case FieldType::Integer:
      if (json.is_number_integer() && !json.is_number_unsigned()) return OnlineValue(json.get<int64_t>());
      if (json.is_number_unsigned() && json.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max()))
        return OnlineValue(static_cast<int64_t>(json.get<uint64_t>()));
      return std::nullopt;
    case FieldType::Float:
      if (json.is_number() && std::isfinite(json.get<double>())) return OnlineValue(json.get<double>());
      return std::nullopt;
    case FieldType::Date:
      break;
  }
  if (!json.is_object() || json.size() != 2 || json.value("__type", Json()) != "Date" ||
      !json.contains("iso"))
    return std::nullopt;
  if (const auto date = IsoDate(json["iso"])) return OnlineValue(*date);
  return std::nullopt;
}

// The fields of RECORD_CLASS in JSON, each in its type; names not in the class are passed over.
// Throws OnlineError on a value of the wrong type.
std::map<std::string, OnlineValue> Fields(const store::RecordClass& recordClass, const Json& json) {
  std::map<std::string, OnlineValue> fields;
  for (const auto& [name, value] : json.items()) {
    const auto index = recordClass.field_index(name);
    if (!index) continue;
    const store::FieldDef& field = recordClass.fields[*index];
    auto read = FieldValue(field.type, value);
    if (!read) throw BadAnswer("\"" + name + "\" is not of its type");
    fields.emplace(name, std::move(*read));
  }
  return fields;
}

OnlineRecord ReadRecord(const store::RecordClass& recordClass, const Json& json) {
  if (!json.is_object()) throw BadAnswer("a result is not an object");
  const auto objectId = json.find("objectId");
  if (objectId == json.end() || !objectId->is_string() || !store::is_object_id(objectId->get<std::string>()))
    throw BadAnswer("a result has no valid objectId");
  const auto createdAt = IsoDate(json.value("createdAt", Json()));
  const auto updatedAt = IsoDate(json.value("updatedAt", Json()));
  if (!createdAt || !updatedAt) throw BadAnswer("a result has no valid createdAt and updatedAt");
  return OnlineRecord::Stored(recordClass.name, objectId->get<std::string>(), *createdAt, *updatedAt,
                              Fields(recordClass, json));
}

const store::RecordClass& KnownClass(const store::ClassTable& classes, const std::string& className) {
  const store::RecordClass* recordClass = classes.find(className);
  if (recordClass == nullptr)
    throw Error(OnlineError::Kind::Invalid, "no online class \"" + className + "\"");
  return *recordClass;
}

}  // namespace

std::variant<OnlineRequest, OnlineError> FindRequest(const OnlineQuery& query) {
  try {
    OnlineRequest request{"GET", std::string(kClassesPath) + query.ClassName(), {}, {}, false};
    if (const auto& equality = query.Equality())
      request.params.emplace_back("where", Dump(Json{{equality->first, equality->second}}));
    if (const auto& order = query.Order()) request.params.emplace_back("order", "-" + *order);
    request.params.emplace_back("limit", std::to_string(query.Limit()));
    request.params.emplace_back("skip", std::to_string(query.Skip()));
    return request;
  } catch (const OnlineError& error) {
    return error;
  }
}

std::variant<OnlineRequest, OnlineError> SaveRequest(const store::ClassTable& classes,
                                                     const OnlineRecord& record) {
  try {
    Json body = Json::object();
    record.ForEachChange([&](const OnlineRecord::Change& change) {
      const OnlineValue& value = *change.value;
      if (!value.IsSet()) return;
      const OnlineValue& stored = *change.stored;
      if (record.IsStored() && value.IsInt() && stored.IsInt() &&
          IsPublicCounter(classes, record.ClassName(), *change.field)) {
        const int64_t now = value.ToInt(), before = stored.ToInt();
        constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
        constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
        std::optional<int> amount;
        if (now == before)
          amount = 0;
        else if (before != kMax && now == before + 1)
          amount = 1;
        else if (before != kMin && now == before - 1)
          amount = -1;
        if (amount) {
          body[*change.field] = Json{{"__op", "Increment"}, {"amount", *amount}};
          return;
        }
      }
      body[*change.field] = ValueJson(*change.field, value);
    });
    std::string path = std::string(kClassesPath) + record.ClassName();
    if (!record.IsStored()) return OnlineRequest{"POST", std::move(path), {}, Dump(body), true};
    return OnlineRequest{"PUT", path + "/" + record.ObjectId(), {}, Dump(body), true};
  } catch (const OnlineError& error) {
    return error;
  }
}

OnlineFindAnswer ReadFindAnswer(const store::ClassTable& classes, const std::string& className,
                                const OnlineResponse& response) {
  OnlineFindAnswer answer;
  if ((answer.error = StatusError(response, 200))) return answer;
  try {
    const store::RecordClass& recordClass = KnownClass(classes, className);
    const auto json = ParseAnswer(response.body);
    if (!json) throw BadAnswer("not JSON");
    if (!json->is_object()) throw BadAnswer("not an object");
    const auto results = json->find("results");
    if (results == json->end() || !results->is_array()) throw BadAnswer("no results");
    answer.records.reserve(results->size());
    for (const Json& result : *results) answer.records.push_back(ReadRecord(recordClass, result));
  } catch (const OnlineError& error) {
    answer.records.clear();
    answer.error = error;
  } catch (const Json::exception& error) {
    answer.records.clear();
    answer.error = BadAnswer(error.what());
  }
  return answer;
}

OnlineSaveAnswer ReadSaveAnswer(const store::ClassTable& classes, const OnlineRecord& sent,
                                const OnlineResponse& response) {
  OnlineSaveAnswer answer;
  const bool created = !sent.IsStored();
  if ((answer.error = StatusError(response, created ? 201 : 200))) return answer;
  try {
    const store::RecordClass& recordClass = KnownClass(classes, sent.ClassName());
    const auto json = ParseAnswer(response.body);
    if (!json || !json->is_object()) throw BadAnswer("not a JSON object");
    if (created) {
      const auto objectId = json->find("objectId");
      const auto createdAt = IsoDate(json->value("createdAt", Json()));
      if (objectId == json->end() || !objectId->is_string() ||
          !store::is_object_id(objectId->get<std::string>()) || !createdAt)
        throw BadAnswer("no valid objectId and createdAt");
      answer.saved = sent.AfterSave(objectId->get<std::string>(), createdAt, *createdAt, {});
    } else {
      const auto updatedAt = IsoDate(json->value("updatedAt", Json()));
      if (!updatedAt) throw BadAnswer("no valid updatedAt");
      answer.saved = sent.AfterSave(sent.ObjectId(), std::nullopt, *updatedAt, Fields(recordClass, *json));
    }
  } catch (const OnlineError& error) {
    answer.saved.reset();
    answer.error = error;
  } catch (const Json::exception& error) {
    answer.saved.reset();
    answer.error = BadAnswer(error.what());
  }
  return answer;
}

}  // namespace mox
