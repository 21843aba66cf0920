#include "platform/base/json_values.h"

namespace mox {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ReadVec2Value(const nlohmann::json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

bool ReadColourValue(const nlohmann::json& j, const Palette& palette, Colour& out) {
  if (j.is_array()) {
    if (j.size() != 3 && j.size() != 4) return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      c[i] = j[i].get<float>();
      if (!(c[i] >= 0 && c[i] <= 1)) return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  if (!j.is_string()) return false;
  const std::string s = j;
  if (!s.empty() && s[0] == '#') {
    if (s.size() != 7 && s.size() != 9) return false;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) return false;
      bytes[i / 2] = uint8_t(hi * 16 + lo);
    }
    out = Colour::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
  }
  if (auto c = palette.ByName(s)) {
    out = *c;
    return true;
  }
  if (s == "clear") {
    out = {0, 0, 0, 0};
    return true;
  }
  return false;
}

bool CheckObject(const nlohmann::json& j, std::initializer_list<const char*> allowed, const JsonPlace& at,
                 DataErrors& errors, const char* shape) {
  if (!j.is_object()) {
    errors.push_back({at.file, at.path, std::string("expected ") + shape});
    return false;
  }
  bool ok = true;
  for (auto& item : j.items()) {
    bool known = false;
    for (const char* k : allowed) known = known || item.key() == k;
    if (!known) {
      errors.push_back({at.file, at.path + "/" + item.key(), "unknown key \"" + item.key() + "\""});
      ok = false;
    }
  }
  return ok;
}

namespace {

template <class Pred>
bool CheckKey(const nlohmann::json& j, const char* key, const JsonPlace& at, DataErrors& errors, Pred ok,
              const char* expected) {
  auto it = j.find(key);
  if (it == j.end() || ok(*it)) return true;
  errors.push_back(
      {at.file, at.path + "/" + key, std::string("expected ") + expected + ", got " + it->dump()});
  return false;
}

}  // namespace

bool CheckNumber(const nlohmann::json& j, const char* key, const JsonPlace& at, DataErrors& errors) {
  return CheckKey(
      j, key, at, errors, [](const nlohmann::json& v) { return v.is_number(); }, "a number");
}

bool CheckInteger(const nlohmann::json& j, const char* key, const JsonPlace& at, DataErrors& errors) {
  return CheckKey(
      j, key, at, errors, [](const nlohmann::json& v) { return v.is_number_integer(); }, "a whole number");
}

bool CheckBool(const nlohmann::json& j, const char* key, const JsonPlace& at, DataErrors& errors) {
  return CheckKey(
      j, key, at, errors, [](const nlohmann::json& v) { return v.is_boolean(); }, "true or false");
}

bool CheckString(const nlohmann::json& j, const char* key, const JsonPlace& at, DataErrors& errors) {
  return CheckKey(
      j, key, at, errors, [](const nlohmann::json& v) { return v.is_string(); }, "a string");
}

bool CheckVec2(const nlohmann::json& j, const char* key, const JsonPlace& at, DataErrors& errors) {
  Vec2 v;
  return CheckKey(
      j, key, at, errors, [&](const nlohmann::json& x) { return ReadVec2Value(x, v); }, "[x, y]");
}

bool CheckColour(const nlohmann::json& j, const char* key, const Palette& palette, const JsonPlace& at,
                 DataErrors& errors) {
  Colour c;
  return CheckKey(
      j, key, at, errors, [&](const nlohmann::json& x) { return ReadColourValue(x, palette, c); },
      "a colour (palette name, \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1)");
}

Vec2 Vec2Or(const nlohmann::json& j, const char* key, Vec2 fallback) {
  auto it = j.find(key);
  Vec2 v;
  return it != j.end() && ReadVec2Value(*it, v) ? v : fallback;
}

Colour ColourOr(const nlohmann::json& j, const char* key, const Palette& palette, Colour fallback) {
  auto it = j.find(key);
  Colour c;
  return it != j.end() && ReadColourValue(*it, palette, c) ? c : fallback;
}

}  // namespace mox
