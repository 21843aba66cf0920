#include "platform/save/save_command.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "platform/base/data_file.h"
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

// Well-formed UTF-8 without overlong forms, surrogates or code points past U+10FFFF: what JSON can carry.
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    uint32_t point = length == 1 ? c : c & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      point = point << 6 | (next & 0x3f);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
    i += length;
  }
  return true;
}

// KEY for a message, with bytes that are not printable UTF-8 as \xNN.
std::string Shown(const std::string& key) {
  if (IsUtf8(key)) return "\"" + key + "\"";
  std::string out = "\"";
  for (const unsigned char c : key) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + "\"";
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

// A store that could not be read holds the game's defaults, not the player's values: never show those.
bool Unreadable(const char* command, const SaveStore& store, Log& log) {
  if (store.Readable()) return false;
  log.Error(std::string("save ") + command + ": " + store.File().string() +
            " cannot be read (see above); nothing was read or written");
  return true;
}

// After writing: whether the disk has it.
int Saved(const std::string& what, SaveStore& store, Log& log) {
  if (store.Save()) return kDone;
  log.Error(what + " was not stored: " + store.File().string() +
            (store.Readable() ? " refuses writes (see above)" : " cannot be read (see above)"));
  return kFailed;
}

int Get(const std::string& key, const SaveStore& store, std::ostream& out, Log& log) {
  if (Unreadable("get", store, log)) return kFailed;
  for (const auto& [name, value] : store.All()) {
    if (name == key) {
      out << ValueText(value) << '\n';
      return kDone;
    }
  }
  log.Error("save get: no key \"" + key + "\" in " + store.File().string());
  return kFailed;
}

// The value a `save set` names, or nullopt after logging what is wrong with it.
std::optional<SaveStore::Value> SetValue(const std::string& key, const std::string& text,
                                         const std::string& flag, Log& log) {
  if (!IsUtf8(key) || (flag == "--string" && !IsUtf8(text))) {
    log.Error("save set " + Shown(key) + ": keys and strings must be valid UTF-8, as backups are JSON");
    return std::nullopt;
  }
  if (flag == "--int") {
    if (const auto value = ParseWhole<int32_t>(text)) return *value;
    log.Error("save set " + key + ": \"" + text + "\" is not a whole number from -2147483648 to 2147483647");
  } else if (flag == "--float") {
    if (const auto value = ParseFiniteFloat(text)) return *value;
    log.Error("save set " + key + ": \"" + text + "\" is not a finite 32-bit float");
  } else if (flag == "--string") {
    return text;
  } else {
    log.Error("save set " + key + ": the type must be --int, --float or --string, not \"" + flag + "\"");
  }
  return std::nullopt;
}

int Set(const std::string& key, const std::string& text, const std::string& flag, SaveStore& store,
        Log& log) {
  const auto value = SetValue(key, text, flag, log);
  if (!value) return kBadInput;
  if (Unreadable("set", store, log)) return kFailed;
  if (const auto* i = std::get_if<int32_t>(&*value)) store.SetInt(key, *i);
  if (const auto* f = std::get_if<float>(&*value)) store.SetFloat(key, *f);
  if (const auto* s = std::get_if<std::string>(&*value)) store.SetString(key, *s);
  return Saved("save set " + Shown(key), store, log);
}

int Dump(const SaveStore& store, std::ostream& out, Log& log) {
  if (Unreadable("dump", store, log)) return kFailed;
  json all = json::object();
  int inexact = 0;
  for (const auto& [key, value] : store.All()) {
    const auto* text = std::get_if<std::string>(&value);
    if (!IsUtf8(key) || (text && !IsUtf8(*text))) {
      log.Error(
          "save dump: key " + Shown(key) +
          " or its value is not valid UTF-8; the backup holds it with U+FFFD in place of the bad bytes");
      ++inexact;
    }
    all[key] = ValueJson(value);
  }
  // A backup with a replaced character beats none; the exit code says it is not exact.
  out << all.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
  return inexact == 0 ? kDone : kFailed;
}

int Import(const std::string& path, SaveStore& store, std::ostream& out, Log& log) {
  DataErrors errors;
  const auto text = ReadDataFile(path, path, errors);
  if (!text) {
    log.Error("save import: cannot read " + errors.front().Text());
    return kFailed;
  }
  const auto parsed = ParseDataJson(*text, path, errors);
  if (!parsed) {
    log.Error("save import " + path + ": not valid JSON: " + errors.front().message);
    return kBadInput;
  }
  const json& document = *parsed;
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
    const auto* text = std::get_if<std::string>(&*value);
    if (!IsUtf8(key) || (text && !IsUtf8(*text))) {
      log.Error("save import " + path + ": key " + Shown(key) + " is not valid UTF-8; nothing was imported");
      return kBadInput;
    }
    entries.emplace_back(key, std::move(*value));
  }
  if (Unreadable("import", store, log)) return kFailed;
  for (const auto& [key, value] : entries) {
    if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
  }
  if (const int code = Saved("save import " + path + ": the import", store, log); code != kDone) return code;
  out << "imported " << entries.size() << " keys\n";
  return kDone;
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, SaveStore& store, std::ostream& out, Log& log) {
  const std::string command = args.empty() ? "" : args[0];
  if (command == "get" && args.size() == 2) return Get(args[1], store, out, log);
  if (command == "set" && args.size() == 4) return Set(args[1], args[2], args[3], store, log);
  if (command == "dump" && args.size() == 1) return Dump(store, out, log);
  if (command == "import" && args.size() == 2) return Import(args[1], store, out, log);
  return Usage(log);
}

}  // namespace mox
