#include "platform/base/palette.h"

#include <sstream>

#include "platform/base/data_file.h"

namespace mox {

namespace {

bool ParseHex(const std::string& text, Colour& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  unsigned value = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return false;
    value = value * 16 + unsigned(d);
  }
  out = Colour::FromBytes(uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value));
  return true;
}

}  // namespace

Palette Palette::Load(const std::filesystem::path& file, DataErrors& errors) {
  Palette p;
  const std::string name = file.filename().string();
  const auto text = ReadDataFile(file, name, errors);
  if (!text) return p;
  std::istringstream in(*text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(number);
    std::istringstream words(line);
    std::string key, hex, colourName;
    words >> key >> hex >> colourName;
    Colour c;
    if (key.size() != 1 || key[0] == kTransparent || key[0] == '#' || key[0] <= ' ' || key[0] > '~') {
      errors.push_back({name, where, "the key must be one printable character other than '.' and '#'"});
    } else if (!ParseHex(hex, c)) {
      errors.push_back({name, where, "expected a colour #RRGGBB after the key"});
    } else if (colourName.empty()) {
      errors.push_back({name, where, "the colour needs a name"});
    } else if (p.byKey_[size_t(key[0])] != 0) {
      errors.push_back({name, where, "key '" + key + "' is used twice"});
    } else if (p.ByName(colourName)) {
      errors.push_back({name, where, "name \"" + colourName + "\" is used twice"});
    } else if (int(p.entries_.size()) == kMaxColours) {
      errors.push_back({name, where, "more than " + std::to_string(kMaxColours) + " colours"});
    } else {
      p.entries_.push_back({key[0], colourName, c});
      p.byKey_[size_t(key[0])] = int(p.entries_.size());
    }
  }
  return p;
}

std::optional<Colour> Palette::ByKey(char key) const {
  if (key == kTransparent) return Colour{0, 0, 0, 0};
  if (key < 0 || byKey_[size_t(key)] == 0) return std::nullopt;
  return entries_[size_t(byKey_[size_t(key)] - 1)].colour;
}

std::optional<Colour> Palette::ByName(const std::string& name) const {
  for (auto& e : entries_)
    if (e.name == name) return e.colour;
  return std::nullopt;
}

}  // namespace mox
