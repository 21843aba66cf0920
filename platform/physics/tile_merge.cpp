#include "platform/physics/tile_merge.h"

#include <algorithm>

namespace mox {

std::vector<TileRect> MergeTiles(int width, int height, const std::vector<uint8_t>& solid) {
  std::vector<TileRect> rects;
  // For each column, the rectangle whose top row is the row below and whose left edge is that column.
  std::vector<int> openAt(width, -1), nextOpen(width, -1);
  for (int y = 0; y < height; ++y) {
    std::fill(nextOpen.begin(), nextOpen.end(), -1);
    for (int x = 0; x < width;) {
      if (!solid[x + y * width]) {
        ++x;
        continue;
      }
      int end = x;
      while (end < width && solid[end + y * width]) ++end;
      const int run = end - x;
      int index = openAt[x];
      if (index >= 0 && rects[index].width == run) {
        ++rects[index].height;
      } else {
        index = int(rects.size());
        rects.push_back({x, y, run, 1});
      }
      nextOpen[x] = index;
      x = end;
    }
    openAt.swap(nextOpen);
  }
  return rects;
}

std::vector<TileRect> SingleTiles(int width, int height, const std::vector<uint8_t>& solid) {
  std::vector<TileRect> rects;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (solid[x + y * width]) rects.push_back({x, y, 1, 1});
  return rects;
}

}  // namespace mox
