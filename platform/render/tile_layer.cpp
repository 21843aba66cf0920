#include "platform/render/tile_layer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/entity.h"
#include "platform/engine/interpolation.h"
#include "platform/render/draw_context.h"
#include "platform/render/sprite_library.h"

namespace mox {

TileLayer::TileLayer(DrawSystem& system, Entity& entity) : Renderer(system, entity) {}

void TileLayer::Resize(int columns, int rows) {
  columns_ = std::max(columns, 0);
  rows_ = std::max(rows, 0);
  cells_.assign(std::size_t(columns_) * std::size_t(rows_), 0);
  span_ = {};
  spanStale_ = false;
}

void TileLayer::SetCell(int column, int row, const Sprite& sprite) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  auto index = std::size_t(std::find(palette_.begin(), palette_.end(), sprite) - palette_.begin());
  if (index == palette_.size()) {
    palette_.push_back(sprite);
    const Vec2 size = sprite.Size(), pivot = sprite.Pivot();
    reach_ = {std::max(reach_.left, pivot.x * size.x), std::max(reach_.right, (1 - pivot.x) * size.x),
              std::max(reach_.down, pivot.y * size.y), std::max(reach_.up, (1 - pivot.y) * size.y)};
  }
  cells_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)] = uint16_t(index);
  spanStale_ = true;
}

Sprite TileLayer::Cell(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return {};
  return palette_[cells_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)]];
}

const TileLayer::Span& TileLayer::Occupied() const {
  if (!spanStale_) return span_;
  spanStale_ = false;
  span_ = {columns_, -1, rows_, -1};
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column)
      if (cells_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)] != 0) {
        span_ = {std::min(span_.column0, column), std::max(span_.column1, column), std::min(span_.row0, row),
                 std::max(span_.row1, row)};
      }
  return span_;
}

bool TileLayer::Bounds(WorldBox& box) const {
  const Span& s = Occupied();
  if (s.column1 < s.column0) return false;
  const Vec2 origin = GetEntity().Position();
  box = {{origin.x + float(s.column0) * cellSize.x - reach_.left,
          origin.y + float(s.row0) * cellSize.y - reach_.down},
         {origin.x + float(s.column1) * cellSize.x + reach_.right,
          origin.y + float(s.row1) * cellSize.y + reach_.up}};
  return true;
}

void TileLayer::Draw(DrawContext& c) {
  drawn_ = 0;
  const Span& s = Occupied();
  if (s.column1 < s.column0 || colour.a <= 0 || cellSize.x <= 0 || cellSize.y <= 0) return;
  const Vec2 origin = DrawnPosition(GetEntity());
  const Vec2 seenMin = c.view.WorldMin(), seenMax = c.view.WorldMax();
  // The cells whose pivots lie close enough to the view for their frames to reach into it.
  const auto first = [](float from, float step, int lowest) {
    return std::max(lowest, int(std::floor(from / step)));
  };
  const auto last = [](float to, float step, int highest) {
    return std::min(highest, int(std::ceil(to / step)));
  };
  const int column0 = first(seenMin.x - reach_.right - origin.x, cellSize.x, s.column0);
  const int column1 = last(seenMax.x + reach_.left - origin.x, cellSize.x, s.column1);
  const int row0 = first(seenMin.y - reach_.up - origin.y, cellSize.y, s.row0);
  const int row1 = last(seenMax.y + reach_.down - origin.y, cellSize.y, s.row1);
  const WorldBox seen{seenMin, seenMax};
  const float ppu = c.view.PixelsPerUnit();
  const SpriteSheet* bound = nullptr;
  SDL_Texture* texture = nullptr;
  for (int row = row0; row <= row1; ++row)
    for (int column = column0; column <= column1; ++column) {
      const uint16_t index = cells_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)];
      if (index == 0) continue;
      const Sprite& sprite = palette_[index];
      const Vec2 size = sprite.Size(), pivot = sprite.Pivot();
      const Vec2 at{origin.x + float(column) * cellSize.x, origin.y + float(row) * cellSize.y};
      const WorldBox box{{at.x - pivot.x * size.x, at.y - pivot.y * size.y},
                         {at.x + (1 - pivot.x) * size.x, at.y + (1 - pivot.y) * size.y}};
      if (!box.Overlaps(seen)) continue;
      if (sprite.sheet != bound) {
        bound = sprite.sheet;
        texture = c.sprites.Texture(*bound);
        if (texture) {
          SDL_SetTextureColorMod(texture, colour.R8(), colour.G8(), colour.B8());
          SDL_SetTextureAlphaMod(texture, colour.A8());
        }
      }
      if (!texture) continue;
      const float w = size.x * ppu, h = size.y * ppu;
      const Vec2 screen = c.view.WorldToScreenPoint(at);
      const float left = screen.x - pivot.x * w, bottom = screen.y - pivot.y * h;
      // Edges are rounded one by one, as a sprite's are, so that neighbouring cells meet without gaps.
      const int x0 = int(std::lround(left)), x1 = int(std::lround(left + w));
      const int top = int(std::lround(float(c.screenHeight) - (bottom + h)));
      const int bot = int(std::lround(float(c.screenHeight) - bottom));
      if (x1 <= x0 || bot <= top) continue;
      const PixelRect frame = sprite.sheet->FrameRect(sprite.frame);
      const SDL_Rect src{frame.x, frame.y, frame.w, frame.h};
      const SDL_Rect dst{x0, top, x1 - x0, bot - top};
      SDL_RenderCopy(c.renderer, texture, &src, &dst);
      ++drawn_;
    }
}

}  // namespace mox
