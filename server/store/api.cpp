#include "server/store/api.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "server/store/iso_date.h"
#include "server/store/json_text.h"

namespace mox::store {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kClassesPrefix = "/1/classes/";
// Request bodies and where clauses are flat; deeper JSON is refused before it is built.
constexpr int kMaxJsonDepth = 8;

// Codes in the error body, as object-store clients know them.
constexpr int kCodeInternal = 1;
constexpr int kCodeUnavailable = 100;
constexpr int kCodeNotFound = 101;
constexpr int kCodeInvalidQuery = 102;
constexpr int kCodeInvalidClass = 103;
constexpr int kCodeInvalidField = 105;
constexpr int kCodeInvalidJson = 107;
constexpr int kCodeIncorrectType = 111;
constexpr int kCodeTooLarge = 116;
constexpr int kCodeForbidden = 119;
constexpr int kCodeDuplicateValue = 137;
constexpr int kCodeRateLimited = 155;
constexpr int kCodeKeyMissing = 209;

struct RequestError {
  int status;
  int code;
  std::string message;
};

struct TooDeep {};

ApiResponse error_response(int status, int code, std::string_view message) {
  ApiResponse response{.status = status, .body = "{\"code\":", .location = {}};
  append_json_number(response.body, static_cast<long long>(code));
  response.body += ",\"error\":";
  append_json_string(response.body, message);
  response.body += '}';
  return response;
}

[[noreturn]] void bad_request(int code, std::string message) {
  throw RequestError{400, code, std::move(message)};
}

std::string in_quotes(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

Json parse_json(std::string_view text, std::string_view what) {
  try {
    return Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
      if (depth > kMaxJsonDepth) throw TooDeep{};
      return true;
    });
  } catch (const Json::exception& error) {
    // Parse errors, and numbers past the range of a double (1e400), which the parser refuses too.
    std::string detail = error.what();
    if (const auto bracket = detail.find("] "); bracket != std::string::npos) detail.erase(0, bracket + 2);
    bad_request(kCodeInvalidJson, "malformed JSON in " + std::string(what) + ": " + detail);
  } catch (const TooDeep&) {
    bad_request(kCodeInvalidJson, "JSON in " + std::string(what) + " is nested too deeply");
  }
}

std::string field_list(const RecordClass& record_class, bool (*include)(const FieldDef&),
                       std::string_view prefix) {
  std::string list;
  for (const FieldDef& field : record_class.fields) {
    if (!include(field)) continue;
    if (!list.empty()) list += ", ";
    list += std::string(prefix) + std::string(field.name);
  }
  return list;
}

std::size_t known_field(const RecordClass& record_class, std::string_view name) {
  if (const auto index = record_class.field_index(name)) return *index;
  if (name == "objectId" || name == "createdAt" || name == "updatedAt") {
    bad_request(kCodeInvalidField, in_quotes(name) + " is set by the server");
  }
  bad_request(kCodeInvalidField, "unknown field " + in_quotes(name) + " in class " +
                                     in_quotes(record_class.name) + "; its fields are " +
                                     field_list(
                                         record_class, [](const FieldDef&) { return true; }, ""));
}

[[noreturn]] void wrong_type(const FieldDef& field) {
  bad_request(kCodeIncorrectType, in_quotes(field.name) + " must be " + field_type_name(field.type));
}

// An integral JSON number as an int64 (past the int64 range it saturates, and the store refuses it).
std::optional<std::int64_t> json_integer(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto unsigned_value = value.get<std::uint64_t>();
    return unsigned_value > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX
                                                                  : static_cast<std::int64_t>(unsigned_value);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    const double real = value.get<double>();
    if (std::isfinite(real) && real == std::floor(real) && std::fabs(real) < 9e15) {
      return static_cast<std::int64_t>(real);
    }
  }
  return std::nullopt;
}

Value number_value(const FieldDef& field, const Json& value) {
  if (!value.is_number()) wrong_type(field);
  if (field.type == FieldType::Float) return value.get<double>();
  const auto integer = json_integer(value);
  if (!integer) wrong_type(field);
  return *integer;
}

FieldChange to_change(const RecordClass& record_class, std::size_t index, const Json& value) {
  const FieldDef& field = record_class.fields[index];
  FieldChange change{.field = index, .increment = false, .value = {}};
  if (value.is_object()) {
    if (value.contains("__op")) {
      const Json& op = value["__op"];
      if (!op.is_string() || op.get<std::string>() != "Increment") {
        bad_request(kCodeIncorrectType,
                    "the only operation is Increment (field " + in_quotes(field.name) + ")");
      }
      if (field.type != FieldType::Integer && field.type != FieldType::Float) {
        bad_request(kCodeIncorrectType, in_quotes(field.name) + " is not a number and cannot be incremented");
      }
      if (value.size() != 2 || !value.contains("amount")) {
        bad_request(kCodeIncorrectType,
                    "an Increment of " + in_quotes(field.name) + " takes exactly an \"amount\"");
      }
      change.increment = true;
      change.value = number_value(field, value["amount"]);
      return change;
    }
    if (field.type != FieldType::Date || value.size() != 2 || !value.contains("__type") ||
        !value.contains("iso") || value["__type"] != "Date" || !value["iso"].is_string()) {
      wrong_type(field);
    }
    const auto date = parse_iso_date(value["iso"].get<std::string>());
    if (!date) {
      bad_request(kCodeIncorrectType, in_quotes(field.name) + " must be a UTC date YYYY-MM-DDTHH:MM:SS.mmmZ");
    }
    change.value = *date;
    return change;
  }
  switch (field.type) {
    case FieldType::Text:
      if (!value.is_string()) wrong_type(field);
      change.value = value.get<std::string>();
      return change;
    case FieldType::Integer:
    case FieldType::Float:
      change.value = number_value(field, value);
      return change;
    case FieldType::Date:
      break;
  }
  wrong_type(field);
}

std::vector<FieldChange> body_changes(const RecordClass& record_class, std::string_view body) {
  const Json json = parse_json(body, "the body");
  if (!json.is_object()) bad_request(kCodeInvalidJson, "the body must be a JSON object of fields");
  std::vector<FieldChange> changes;
  changes.reserve(json.size());
  for (const auto& [name, value] : json.items()) {
    changes.push_back(to_change(record_class, known_field(record_class, name), value));
  }
  return changes;
}

std::optional<std::int64_t> parse_integer(std::string_view text) {
  std::int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
    return std::nullopt;
  return value;
}

// A find as asked: the query, whether the count of all matches is wanted too, and which fields to
// answer with (all when empty).
struct Asked {
  Query query;
  bool count = false;
  std::vector<bool> keys;
};

Asked parse_query(const RecordClass& record_class,
                  std::span<const std::pair<std::string, std::string>> params) {
  Asked asked;
  Query& query = asked.query;
  const std::pair<std::string, std::string>* seen[6] = {};
  static constexpr std::string_view kNames[] = {"where", "order", "limit", "skip", "count", "keys"};
  for (const auto& param : params) {
    std::size_t slot = std::size(kNames);
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (param.first == kNames[i]) slot = i;
    }
    if (slot == std::size(kNames)) {
      bad_request(kCodeInvalidQuery, "unknown parameter " + in_quotes(param.first) +
                                         "; a query takes where, order, limit, skip, count and keys");
    }
    if (seen[slot] != nullptr)
      bad_request(kCodeInvalidQuery, "parameter " + in_quotes(param.first) + " is given twice");
    seen[slot] = &param;
  }
  if (seen[0] != nullptr) {
    const Json where = parse_json(seen[0]->second, "where");
    if (!where.is_object()) bad_request(kCodeInvalidQuery, "where must be a JSON object");
    if (where.size() > 1) bad_request(kCodeInvalidQuery, "a query may have at most one equality");
    for (const auto& [name, value] : where.items()) {
      const std::size_t index = known_field(record_class, name);
      const FieldDef& field = record_class.fields[index];
      if (!field.filterable) {
        bad_request(kCodeInvalidQuery,
                    in_quotes(name) + " cannot be queried; queries filter on " +
                        field_list(
                            record_class, [](const FieldDef& f) { return f.filterable; }, ""));
      }
      if (value.is_object())
        bad_request(kCodeInvalidQuery, "query operators are not supported, only one equality");
      if (!value.is_string()) wrong_type(field);
      query.equal_field = index;
      query.equal_value = value.get<std::string>();
    }
  }
  if (seen[1] != nullptr) {
    const std::string& order = seen[1]->second;
    if (order.find(',') != std::string::npos)
      bad_request(kCodeInvalidQuery, "a query takes at most one order");
    if (!order.starts_with('-')) {
      bad_request(kCodeInvalidQuery, "only descending orders (-FIELD) are supported");
    }
    const std::size_t index = known_field(record_class, std::string_view(order).substr(1));
    if (!record_class.fields[index].orderable) {
      bad_request(kCodeInvalidQuery,
                  "records cannot be ordered by " + in_quotes(order.substr(1)) + "; the orders are " +
                      field_list(
                          record_class, [](const FieldDef& f) { return f.orderable; }, "-"));
    }
    query.order_field = index;
  }
  if (seen[2] != nullptr) {
    const auto limit = parse_integer(seen[2]->second);
    if (!limit || *limit < 0 || *limit > 100)
      bad_request(kCodeInvalidQuery, "limit must be an integer from 0 to 100");
    query.limit = static_cast<int>(*limit);
  }
  if (seen[3] != nullptr) {
    const auto skip = parse_integer(seen[3]->second);
    if (!skip || *skip < 0) bad_request(kCodeInvalidQuery, "skip must be an integer of 0 or more");
    query.skip = *skip;
  }
  if (seen[4] != nullptr) {
    if (seen[4]->second != "0" && seen[4]->second != "1")
      bad_request(kCodeInvalidQuery, "count must be 0 or 1");
    asked.count = seen[4]->second == "1";
  }
  if (seen[5] != nullptr) {
    asked.keys.assign(record_class.fields.size(), false);
    std::string_view list = seen[5]->second;
    while (!list.empty()) {
      const std::size_t comma = list.find(',');
      const std::string_view name = list.substr(0, comma);
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      if (name == "objectId" || name == "createdAt" || name == "updatedAt") continue;
      asked.keys[known_field(record_class, name)] = true;
    }
  }
  return asked;
}

// Parse clients may send every request as a POST whose body names the method in "_method" and
// holds a query's parameters; every field starting with '_' is theirs ("_ApplicationId",
// "_ClientVersion", "_InstallationId", ...) and is set aside. Their installation id stands in for
// the key when no key header came.
struct Tunnelled {
  std::string method;
  std::string body;
  std::string key;
  std::vector<std::pair<std::string, std::string>> params;
};

std::optional<Tunnelled> untunnel(const ApiRequest& request) {
  if (request.method != "POST" && request.method != "PUT") return std::nullopt;
  if (request.body.find("\"_") == std::string_view::npos) return std::nullopt;
  Json body = parse_json(request.body, "the body");
  if (!body.is_object()) return std::nullopt;
  Tunnelled out;
  out.method = std::string(request.method);
  out.key = std::string(request.key);
  if (const auto method = body.find("_method"); method != body.end() && method->is_string()) {
    out.method = method->get<std::string>();
  }
  if (const auto id = body.find("_InstallationId"); out.key.empty() && id != body.end() && id->is_string()) {
    out.key = id->get<std::string>();
  }
  Json fields = Json::object();
  for (auto& [name, value] : body.items()) {
    if (!name.starts_with('_')) fields[name] = value;
  }
  if (out.method == "GET") {
    for (auto& [name, value] : fields.items()) {
      out.params.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
    }
  } else {
    out.body = fields.dump();
  }
  return out;
}

void append_date_string(std::string& out, Date date) {
  append_json_string(out, format_iso_date(date));
}

void append_value(std::string& out, const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    append_json_string(out, *text);
  } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    append_json_number(out, static_cast<long long>(*integer));
  } else if (const auto* real = std::get_if<double>(&value)) {
    append_json_number(out, *real);
  } else {
    out += "{\"__type\":\"Date\",\"iso\":";
    append_date_string(out, std::get<Date>(value));
    out += '}';
  }
}

void append_record(std::string& out, const Record& record, const std::vector<bool>& keys) {
  out += "{\"objectId\":";
  append_json_string(out, record.object_id);
  out += ",\"createdAt\":";
  append_date_string(out, record.created_at);
  out += ",\"updatedAt\":";
  append_date_string(out, record.updated_at);
  for (std::size_t f = 0; f < record.fields.size(); ++f) {
    if (!record.fields[f] || (!keys.empty() && !keys[f])) continue;
    out += ',';
    append_json_string(out, record.record_class->fields[f].name);
    out += ':';
    append_value(out, *record.fields[f]);
  }
  out += '}';
}

void refuse_params(const ApiRequest& request) {
  if (!request.params.empty()) {
    bad_request(kCodeInvalidQuery, "unknown parameter " + in_quotes(request.params.front().first));
  }
}

ApiResponse store_error_response(const StoreError& error) {
  switch (error.kind()) {
    case StoreError::Kind::BadRequest:
      return error_response(400, kCodeIncorrectType, error.what());
    case StoreError::Kind::Unauthorized:
      return error_response(401, kCodeKeyMissing, std::string(error.what()) + " (header X-MoxQuest-Key)");
    case StoreError::Kind::Forbidden:
      return error_response(403, kCodeForbidden, error.what());
    case StoreError::Kind::NotFound:
      return error_response(404, kCodeNotFound, error.what());
    case StoreError::Kind::Taken:
      return error_response(400, kCodeDuplicateValue, error.what());
    case StoreError::Kind::Unavailable:
      std::fprintf(stderr, "moxquest-store: %s\n", error.what());
      return error_response(503, kCodeUnavailable, "the database is unavailable; try again later");
    case StoreError::Kind::Internal:
      break;
  }
  std::fprintf(stderr, "moxquest-store: %s\n", error.what());
  return error_response(500, kCodeInternal, "internal error");
}

}  // namespace

Api::Api(RecordStore& store, ApiOptions options)
    : store_(store),
      options_(options),
      limiter_(options.requests_per_second),
      counter_clients_(options.counter_changes_per_minute / 60, kCounterBurst),
      counter_keys_(options.counter_changes_per_minute / 60, kCounterBurst) {}

ApiResponse Api::handle(const ApiRequest& request) noexcept {
  try {
    if (!limiter_.allow(request.client)) {
      return error_response(429, kCodeRateLimited, "too many requests from this address; try again shortly");
    }
    if (request.body.size() > options_.max_body_bytes) {
      return error_response(
          413, kCodeTooLarge,
          "the request body is larger than " + std::to_string(options_.max_body_bytes) + " bytes");
    }
    if (const auto tunnelled = untunnel(request)) {
      ApiRequest inner = request;
      inner.method = tunnelled->method;
      inner.body = tunnelled->body;
      inner.key = tunnelled->key;
      if (tunnelled->method == "GET") inner.params = tunnelled->params;
      return route(inner);
    }
    return route(request);
  } catch (const RequestError& error) {
    return error_response(error.status, error.code, error.message);
  } catch (const StoreError& error) {
    return store_error_response(error);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "moxquest-store: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "moxquest-store: unknown failure\n");
  }
  return error_response(500, kCodeInternal, "internal error");
}

ApiResponse Api::route(const ApiRequest& request) {
  if (!request.path.starts_with(kClassesPrefix)) throw RequestError{404, kCodeNotFound, "no such path"};
  std::string_view rest = request.path.substr(kClassesPrefix.size());
  std::string_view object_id;
  if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
    object_id = rest.substr(slash + 1);
    rest = rest.substr(0, slash);
    if (object_id.empty() || object_id.find('/') != std::string_view::npos) {
      throw RequestError{404, kCodeNotFound, "no such path"};
    }
  }
  const RecordClass* record_class = store_.classes().find(rest);
  if (record_class == nullptr) {
    bad_request(kCodeInvalidClass,
                "unknown class " + in_quotes(rest) + "; the classes are " + store_.classes().names());
  }
  const std::string_view method = request.method;
  const bool with_id = !object_id.empty();

  if ((method == "GET" || method == "HEAD") && !with_id) {
    const Asked asked = parse_query(*record_class, request.params);
    const Query& query = asked.query;
    const auto page = store_.find_shared(*record_class, query);
    const std::vector<Record>& records = *page;
    ApiResponse response;
    response.body.reserve(64 + records.size() * 512);
    response.body = "{\"results\":[";
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (i != 0) response.body += ',';
      append_record(response.body, records[i], asked.keys);
    }
    response.body += ']';
    if (asked.count) {
      response.body += ",\"count\":";
      append_json_number(response.body, static_cast<long long>(store_.count(*record_class, query)));
    }
    response.body += '}';
    return response;
  }
  if ((method == "GET" || method == "HEAD") && with_id) {
    refuse_params(request);
    const auto record = store_.get(*record_class, object_id);
    if (!record) throw RequestError{404, kCodeNotFound, "no such record"};
    ApiResponse response;
    append_record(response.body, *record, {});
    return response;
  }
  if (method == "POST" && !with_id) {
    // Parameters are not looked at: HTTP layers put a form-encoded body there too.
    const std::vector<FieldChange> changes = body_changes(*record_class, request.body);
    const Created created = store_.create(*record_class, changes, request.key);
    ApiResponse response{.status = 201, .body = "{\"objectId\":", .location = {}};
    append_json_string(response.body, created.object_id);
    response.body += ",\"createdAt\":";
    append_date_string(response.body, created.created_at);
    response.body += '}';
    response.location =
        std::string(kClassesPrefix) + std::string(record_class->name) + "/" + created.object_id;
    return response;
  }
  if (method == "PUT" && with_id) {
    // Parameters are not looked at: HTTP layers put a form-encoded body there too.
    const std::vector<FieldChange> changes = body_changes(*record_class, request.body);
    bool counts = !changes.empty();
    for (const FieldChange& change : changes) {
      counts = counts && change.increment && record_class->fields[change.field].public_counter();
    }
    // Raising counters is what a script would do to rig an order: it has a budget of its own.
    if (counts && (!counter_clients_.allow(request.client) ||
                   (!request.key.empty() && !counter_keys_.allow(request.key)))) {
      return error_response(429, kCodeRateLimited, "too many plays, clears and stars; try again later");
    }
    const Updated updated = store_.update(*record_class, object_id, changes, request.key, request.client);
    ApiResponse response;
    response.body = "{\"updatedAt\":";
    append_date_string(response.body, updated.updated_at);
    for (const auto& [field, value] : updated.raised) {
      response.body += ',';
      append_json_string(response.body, record_class->fields[field].name);
      response.body += ':';
      append_value(response.body, value);
    }
    response.body += '}';
    return response;
  }
  if (method == "GET" || method == "HEAD" || method == "POST" || method == "PUT") {
    throw RequestError{404, kCodeNotFound, "no such path"};
  }
  throw RequestError{405, kCodeInvalidQuery,
                     "records are read with GET, created with POST and changed with PUT"};
}

}  // namespace mox::store
