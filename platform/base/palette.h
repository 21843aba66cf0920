#pragma once
// The game's one palette (data/palette.txt): at most 32 colours, each with the one character that stands
// for it in sprite pictures and a name that scene data may use wherever a colour is asked for. '.' is
// always transparent. Immutable once loaded, so any thread may read it.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/colour.h"
#include "platform/base/data_error.h"

namespace mox {

class Palette {
 public:
  static constexpr int kMaxColours = 32;
  static constexpr char kTransparent = '.';

  struct Entry {
    char key;
    std::string name;
    Colour colour;
  };

  // Reads FILE ("KEY #RRGGBB NAME" per line, '#' lines are comments). Problems go to ERRORS.
  static Palette Load(const std::filesystem::path& file, DataErrors& errors);

  const std::vector<Entry>& Entries() const { return entries_; }
  // The colour a picture character stands for; nullopt for a character not in the palette.
  std::optional<Colour> ByKey(char key) const;
  std::optional<Colour> ByName(const std::string& name) const;

 private:
  std::vector<Entry> entries_;
  std::array<int, 128> byKey_{};  // entry index + 1, 0 for none
};

}  // namespace mox
