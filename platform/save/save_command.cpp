#include "platform/save/save_command.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "platform/base/log.h"
#include "platform/save/save_store.h"

namespace mox {
namespace {

using nlohmann::json;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadInput = 2;

constexpr const char* kUsage =
    "usage: moxquest save get KEY | save set KEY VALUE --int|--float|--string | save dump | save import FILE";

template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<float> ParseFiniteFloat(const std::string& text) {
  const auto value = ParseWhole<float>(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// The shortest text that reads back as the same float, so that 0.1 stays "0.1".
std::string FloatText(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string ValueText(const SaveStore::Value& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return FloatText(*f);
  return std::get<std::string>(value);
}

const char* TypeName(const SaveStore::Value& value) {
  static constexpr const char* kNames[] = {"int", "float", "string"};
  return kNames[value.index()];
}

// JSON has no NaN or infinity; they are written as these strings so that every store can be backed up.
json FloatJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Going through the shortest float text keeps the double's digits short too.
  const std::string text = FloatText(value);
  double widened = 0;
  std::from_chars(text.data(), text.data() + text.size(), widened);
  return widened;
}

json ValueJson(const SaveStore::Value& value) {
  json entry = {{"type", TypeName(value)}};
  if (const auto* i = std::get_if<int32_t>(&value)) entry["value"] = *i;
  if (const auto* f = std::get_if<float>(&value)) entry["value"] = FloatJson(*f);
  if (const auto* s = std::get_if<std::string>(&value)) entry["value"] = *s;
  return entry;
}

// Reads one entry of an import file; on failure says what is wrong with it in `problem`.
std::optional<SaveStore::Value> ParseEntry(const json& entry, std::string& problem) {
  if (!entry.is_object()) {
    problem = "must be an object with \"type\" and \"value\"";
    return std::nullopt;
  }
  for (const auto& [member, unused] : entry.items()) {
    if (member != "type" && member != "value") {
      problem = "has an unknown member \"" + member + "\"";
      return std::nullopt;
    }
  }
  const auto type = entry.find("type");
  const auto value = entry.find("value");
  if (type == entry.end() || !type->is_string()) {
    problem = "needs a \"type\" of \"int\", \"float\" or \"string\"";
    return std::nullopt;
  }
  if (value == entry.end()) {
    problem = "needs a \"value\"";
    return std::nullopt;
  }
  const std::string& kind = type->get_ref<const std::string&>();
  if (kind == "int") {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (value->is_number_unsigned() && value->get<uint64_t>() <= static_cast<uint64_t>(kMax))
      return static_cast<int32_t>(value->get<uint64_t>());
    if (value->is_number_integer() && !value->is_number_unsigned() && value->get<int64_t>() >= kMin &&
        value->get<int64_t>() <= kMax)
      return static_cast<int32_t>(value->get<int64_t>());
    problem =
        "needs an int value, a whole number from " + std::to_string(kMin) + " to " + std::to_string(kMax);
    return std::nullopt;
  }
  if (kind == "float") {
    if (value->is_number()) {
      const double number = value->get<double>();
      // The shortest text of the largest float reads back as a double just above it; anything below the
      // midpoint to the next power of two still rounds to it.
      constexpr double kLargest = std::numeric_limits<float>::max();
      constexpr double kRoundsToLargest = 0x1.ffffffp127;
      if (std::fabs(number) <= kLargest) return static_cast<float>(number);
      if (std::fabs(number) < kRoundsToLargest) return static_cast<float>(std::copysign(kLargest, number));
    } else if (value->is_string()) {
      const std::string& word = value->get_ref<const std::string&>();
      if (word == "nan") return std::numeric_limits<float>::quiet_NaN();
      if (word == "inf") return std::numeric_limits<float>::infinity();
      if (word == "-inf") return -std::numeric_limits<float>::infinity();
    }
    problem = "needs a float value, a number within the 32-bit float range or \"nan\", \"inf\", \"-inf\"";
    return std::nullopt;
  }
  if (kind == "string") {
    if (value->is_string()) return value->get<std::string>();
    problem = "needs a string value, a JSON string";
    return std::nullopt;
  }
  problem = "has the unknown type \"" + kind + "\" (expected \"int\", \"float\" or \"string\")";
  return std::nullopt;
}

int Usage(Log& log) {
  log.Error(kUsage);
  return kBadInput;
}

int Get(const std::string& key, const SaveStore& store, std::ostream& out, Log& log) {
  for (const auto& [name, value] : store.All()) {
    if (name == key) {
      out << ValueText(value) << '\n';
      return kDone;
    }
  }
  log.Error("save get: no key \"" + key + "\" in " + store.File().string());
  return kFailed;
}

int Set(const std::string& key, const std::string& text, const std::string& flag, SaveStore& store,
        Log& log) {
  if (flag == "--int") {
    const auto value = ParseWhole<int32_t>(text);
    if (!value) {
      log.Error("save set " + key + ": \"" + text +
                "\" is not a whole number from -2147483648 to 2147483647");
      return kBadInput;
    }
    store.SetInt(key, *value);
  } else if (flag == "--float") {
    const auto value = ParseFiniteFloat(text);
    if (!value) {
      log.Error("save set " + key + ": \"" + text + "\" is not a finite 32-bit float");
      return kBadInput;
    }
    store.SetFloat(key, *value);
  } else if (flag == "--string") {
    store.SetString(key, text);
  } else {
    log.Error("save set " + key + ": the type must be --int, --float or --string, not \"" + flag + "\"");
    return kBadInput;
  }
  store.Save();
  return kDone;
}

int Dump(const SaveStore& store, std::ostream& out) {
  json all = json::object();
  for (const auto& [key, value] : store.All()) all[key] = ValueJson(value);
  // Names typed on other systems may not be valid UTF-8; a backup with a replaced character beats none.
  out << all.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
  return kDone;
}

int Import(const std::string& path, SaveStore& store, std::ostream& out, Log& log) {
  std::ifstream in(path);
  if (!in) {
    log.Error("save import: cannot read " + path);
    return kFailed;
  }
  json document;
  try {
    document = json::parse(in);
  } catch (const json::exception& e) {
    log.Error("save import " + path + ": not valid JSON: " + e.what());
    return kBadInput;
  }
  if (!document.is_object()) {
    log.Error("save import " + path + ": expected a JSON object of keys, as `save dump` writes");
    return kBadInput;
  }
  std::vector<std::pair<std::string, SaveStore::Value>> entries;
  for (const auto& [key, entry] : document.items()) {
    std::string problem;
    auto value = ParseEntry(entry, problem);
    if (!value) {
      log.Error("save import " + path + ": key \"" + key + "\" " + problem + "; nothing was imported");
      return kBadInput;
    }
    entries.emplace_back(key, std::move(*value));
  }
  for (const auto& [key, value] : entries) {
    if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
  }
  store.Save();
  out << "imported " << entries.size() << " keys\n";
  return kDone;
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, SaveStore& store, std::ostream& out, Log& log) {
  const std::string command = args.empty() ? "" : args[0];
  if (command == "get" && args.size() == 2) return Get(args[1], store, out, log);
  if (command == "set" && args.size() == 4) return Set(args[1], args[2], args[3], store, log);
  if (command == "dump" && args.size() == 1) return Dump(store, out);
  if (command == "import" && args.size() == 2) return Import(args[1], store, out, log);
  return Usage(log);
}

}  // namespace mox
