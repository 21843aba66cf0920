#include "platform/render/text_mesh.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/entity.h"
#include "platform/engine/interpolation.h"
#include "platform/render/draw_context.h"

namespace mox {

namespace {
float AnchorOffset(TextAlign align, float width) {
  return align == TextAlign::Left ? 0 : align == TextAlign::Centre ? -width / 2 : -width;
}
}  // namespace

bool TextMesh::Bounds(WorldBox& box) const {
  if (text.empty()) return false;
  const Entity& e = GetEntity();
  const Vec2 scale = e.LossyScale();
  // Until it has been drawn once, a generous guess: every byte a full em wide.
  const Vec2 extent = drawnText_ == text ? extent_ : Vec2{size * float(text.size()), size * 1.5f};
  const float w = extent.x * std::abs(scale.x), h = extent.y * std::abs(scale.y);
  const Vec2 at = e.Position();
  const float left = at.x + AnchorOffset(align, w);
  box = {{left - h, at.y - h}, {left + w + h, at.y + h}};
  return true;
}

void TextMesh::Draw(DrawContext& c) {
  const Entity& e = GetEntity();
  const Vec2 scale = e.LossyScale();
  const float ppu = c.view.PixelsPerUnit();
  const int pixels = int(std::lround(size * std::abs(scale.y) * ppu));
  if (pixels < 1 || colour.a <= 0) return;
  const TextImage image = c.fonts.Text(text, pixels, 0, align);
  if (!image.texture) return;
  drawnText_ = text;
  extent_ = {float(image.width) / ppu / std::max(1e-6f, std::abs(scale.x)),
             float(image.height) / ppu / std::max(1e-6f, std::abs(scale.y))};
  const Vec2 at = c.view.WorldToScreenPoint(DrawnPosition(e));
  const float w = float(image.width), h = float(image.height);
  const SDL_Rect dst{int(std::lround(at.x + AnchorOffset(align, w))),
                     int(std::lround(float(c.screenHeight) - at.y - h / 2)), image.width, image.height};
  SDL_SetTextureColorMod(image.texture, colour.R8(), colour.G8(), colour.B8());
  SDL_SetTextureAlphaMod(image.texture, colour.A8());
  SDL_RenderCopy(c.renderer, image.texture, nullptr, &dst);
}

}  // namespace mox
