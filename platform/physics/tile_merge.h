#pragma once
// Merging solid grid cells into few rectangles. Each row is cut into runs of adjacent solid cells; a run
// continues the rectangle below it when that rectangle spans exactly the same columns. A flat floor is
// thus always one rectangle along its whole run, and a body sliding on it meets no inner seam.
#include <cstdint>
#include <vector>

namespace mox {

struct TileRect {
  int x = 0, y = 0;           // bottom-left cell
  int width = 0, height = 0;  // in cells
  bool operator==(const TileRect&) const = default;
};

// SOLID holds WIDTH × HEIGHT flags, row by row from the bottom row (index x + y × WIDTH).
std::vector<TileRect> MergeTiles(int width, int height, const std::vector<uint8_t>& solid);
// One rectangle per solid cell, for layers that do not merge.
std::vector<TileRect> SingleTiles(int width, int height, const std::vector<uint8_t>& solid);

}  // namespace mox
