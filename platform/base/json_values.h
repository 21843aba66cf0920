#pragma once
// Reading the values that the drawing, interface and input sections of the data share: numbers, points,
// colours (palette name, "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1) and objects with a fixed set of
// keys. Pure functions; any thread.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/base/colour.h"
#include "platform/base/data_error.h"
#include "platform/base/palette.h"
#include "platform/base/vec2.h"

namespace mox {

// Where a value sits, for error messages.
struct JsonPlace {
  const std::string& file;
  std::string path;
  JsonPlace At(const std::string& key) const { return {file, path + "/" + key}; }
};

bool ReadVec2Value(const nlohmann::json& j, Vec2& out);
bool ReadColourValue(const nlohmann::json& j, const Palette& palette, Colour& out);

// True when J is an object whose keys are all in ALLOWED; otherwise one error per stranger (or for the type).
bool CheckObject(const nlohmann::json& j, std::initializer_list<const char*> allowed, const JsonPlace& at,
                 DataErrors& errors, const char* shape);

// Checks the key KEY of J, if present, and reports a wrong type. They return false only for a wrong value.
bool CheckNumber(const nlohmann::json& j, const char* key, const JsonPlace& at, DataErrors& errors);
bool CheckInteger(const nlohmann::json& j, const char* key, const JsonPlace& at, DataErrors& errors);
bool CheckBool(const nlohmann::json& j, const char* key, const JsonPlace& at, DataErrors& errors);
bool CheckString(const nlohmann::json& j, const char* key, const JsonPlace& at, DataErrors& errors);
bool CheckVec2(const nlohmann::json& j, const char* key, const JsonPlace& at, DataErrors& errors);
bool CheckColour(const nlohmann::json& j, const char* key, const Palette& palette, const JsonPlace& at,
                 DataErrors& errors);

// Values of keys already checked, or FALLBACK when absent.
Vec2 Vec2Or(const nlohmann::json& j, const char* key, Vec2 fallback);
Colour ColourOr(const nlohmann::json& j, const char* key, const Palette& palette, Colour fallback);

}  // namespace mox
