#include "platform/render/sprite_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/entity.h"
#include "platform/engine/interpolation.h"
#include "platform/render/draw_context.h"
#include "platform/render/draw_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/visibility_bounds.h"

namespace mox {

namespace {

// One part of a frame drawn into one part of the destination: fractions of the frame, y up.
struct Piece {
  float sx0, sy0, sx1, sy1;  // source
  float dx0, dy0, dx1, dy1;  // destination
};

float Fraction(float v) {
  return v - std::floor(v);
}

// The texels of one axis of a scaled copy that reach into the picture, and the pixels the stretch of the
// whole copy gives them: SDL's nearest-neighbour stretch puts the pixel k of the copy on the texel
// (inc / 2 + k * inc) >> 16, inc being the source length over the copy's in 16.16 fixed point.
struct InSight {
  int texel0, texel1;  // [texel0, texel1) of the source
  int pixel0, pixel1;  // [pixel0, pixel1) of the copy
};

InSight AxisInSight(int sourceLength, int copyStart, int copyLength, int pictureLength) {
  const int64_t inc = (int64_t(sourceLength) << 16) / copyLength;
  const int first = std::clamp(-copyStart, 0, copyLength);
  const int past = std::clamp(pictureLength - copyStart, 0, copyLength);
  if (past <= first || inc <= 0) return {0, 0, 0, 0};
  const auto texel = [inc](int pixel) { return int((inc / 2 + int64_t(pixel) * inc) >> 16); };
  const auto firstPixel = [inc, copyLength](int t) {
    const int64_t from = (int64_t(t) << 16) - inc / 2;
    return from <= 0 ? 0 : int(std::min<int64_t>(copyLength, (from + inc - 1) / inc));
  };
  const int texel0 = texel(first), texel1 = texel(past - 1) + 1;
  return {texel0, texel1, firstPixel(texel0), texel1 >= sourceLength ? copyLength : firstPixel(texel1)};
}

// Software rendering scales a copy that reaches past the picture it draws into at its whole size before
// cutting it, however little of it is seen (a sky as wide as a course): such a copy is cut to its texels in
// sight first. Its texel edges may land a pixel apart from where the whole copy would put them.
void CopyInSight(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst) {
  SDL_Rect picture;
  SDL_RenderGetViewport(renderer, &picture);
  const bool scaled = src.w != dst.w || src.h != dst.h;
  const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= picture.w && dst.y + dst.h <= picture.h;
  if (!scaled || inside) {
    SDL_RenderCopy(renderer, texture, &src, &dst);
    return;
  }
  const InSight x = AxisInSight(src.w, dst.x, dst.w, picture.w);
  const InSight y = AxisInSight(src.h, dst.y, dst.h, picture.h);
  if (x.texel1 <= x.texel0 || y.texel1 <= y.texel0) return;
  const SDL_Rect part{src.x + x.texel0, src.y + y.texel0, x.texel1 - x.texel0, y.texel1 - y.texel0};
  const SDL_Rect at{dst.x + x.pixel0, dst.y + y.pixel0, x.pixel1 - x.pixel0, y.pixel1 - y.pixel0};
  SDL_RenderCopy(renderer, texture, &part, &at);
}

}  // namespace

SpriteRenderer::SpriteRenderer(DrawSystem& system, Entity& entity) : Renderer(system, entity) {}

void SpriteRenderer::SetSprite(const Sprite& sprite) {
  if (sprite == sprite_) return;
  sprite_ = sprite;
  UpdateVisibilityBounds();
}

void SpriteRenderer::SetFlip(bool x, bool y) {
  flipX_ = x;
  flipY_ = y;
  UpdateVisibilityBounds();
}

void SpriteRenderer::UpdateVisibilityBounds() {
  auto* bounds = GetEntity().Component<VisibilityBounds>();
  if (!bounds) return;
  const Vec2 size = sprite_.Size();
  const Vec2 pivot = sprite_.Pivot();
  bounds->size = size;
  bounds->offset = {(0.5f - pivot.x) * size.x * (flipX_ ? -1.0f : 1.0f),
                    (0.5f - pivot.y) * size.y * (flipY_ ? -1.0f : 1.0f)};
}

Material& SpriteRenderer::SharedMaterial() {
  if (!material_) material_ = std::make_shared<Material>();
  return *material_;
}

bool SpriteRenderer::Bounds(WorldBox& box) const {
  if (!sprite_) return false;
  const Entity& e = GetEntity();
  const Vec2 scale = e.LossyScale();
  const Vec2 size = sprite_.Size();
  const Vec2 pivot = sprite_.Pivot();
  const float sx = scale.x * (flipX_ ? -1.0f : 1.0f), sy = scale.y * (flipY_ ? -1.0f : 1.0f);
  const Vec2 offset{(0.5f - pivot.x) * size.x * sx, (0.5f - pivot.y) * size.y * sy};
  const float rotation = e.Rotation();
  Vec2 half{std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2};
  Vec2 centre = e.Position();
  if (rotation != 0) {
    centre += Rotate(offset, rotation);
    const float r = half.Length();
    half = {r, r};
  } else {
    centre += offset;
  }
  box = {centre - half, centre + half};
  return true;
}

void SpriteRenderer::Draw(DrawContext& c) {
  if (!sprite_ || colour.a <= 0) return;
  SDL_Texture* texture = c.sprites.Texture(*sprite_.sheet);
  if (!texture) return;
  const Entity& e = GetEntity();
  const Vec2 scale = e.LossyScale();
  const bool mirrorX = flipX_ != (scale.x < 0), mirrorY = flipY_ != (scale.y < 0);
  const Vec2 size = sprite_.Size();
  const Vec2 pivot = sprite_.Pivot();
  const float ppu = c.view.PixelsPerUnit();
  const float w = std::abs(size.x * scale.x) * ppu, h = std::abs(size.y * scale.y) * ppu;
  if (w <= 0 || h <= 0) return;
  const Vec2 at = c.view.WorldToScreenPoint(DrawnPosition(e));
  // Screen rectangle of the whole frame in y-up points; mirroring mirrors it about the pivot.
  const float left = at.x - (mirrorX ? 1 - pivot.x : pivot.x) * w;
  const float bottom = at.y - (mirrorY ? 1 - pivot.y : pivot.y) * h;

  const PixelRect frame = sprite_.sheet->FrameRect(sprite_.frame);
  // The material's offset scrolls in whole texels, wrapping around the frame: up to four pieces.
  Vec2 offset = material_ ? material_->textureOffset : Vec2{};
  const float ou = std::floor(Fraction(offset.x) * float(frame.w)) / float(frame.w);
  const float ov = std::floor(Fraction(offset.y) * float(frame.h)) / float(frame.h);
  Piece pieces[4];
  int count = 0;
  const float xs[3][2] = {{ou, 1}, {0, ou}, {0, 0}};
  const float ys[3][2] = {{ov, 1}, {0, ov}, {0, 0}};
  const int nx = ou > 0 ? 2 : 1, ny = ov > 0 ? 2 : 1;
  float dy = 0;
  for (int j = 0; j < ny; ++j) {
    const float ph = ys[j][1] - ys[j][0];
    float dx = 0;
    for (int i = 0; i < nx; ++i) {
      const float pw = xs[i][1] - xs[i][0];
      pieces[count++] = {xs[i][0], ys[j][0], xs[i][1], ys[j][1], dx, dy, dx + pw, dy + ph};
      dx += pw;
    }
    dy += ph;
  }

  SDL_SetTextureColorMod(texture, colour.R8(), colour.G8(), colour.B8());
  SDL_SetTextureAlphaMod(texture, colour.A8());
  const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
  const double angle = -double(DrawnRotation(e));
  const float pivotX = at.x, pivotY = float(c.screenHeight) - at.y;  // y-down pixels
  for (int k = 0; k < count; ++k) {
    Piece p = pieces[k];
    if (mirrorX) {
      const float a = 1 - p.dx1, b = 1 - p.dx0;
      p.dx0 = a;
      p.dx1 = b;
    }
    if (mirrorY) {
      const float a = 1 - p.dy1, b = 1 - p.dy0;
      p.dy0 = a;
      p.dy1 = b;
    }
    // Edges are rounded one by one so that neighbouring tiles meet without gaps or overlaps.
    const int x0 = int(std::lround(left + p.dx0 * w)), x1 = int(std::lround(left + p.dx1 * w));
    const int top = int(std::lround(float(c.screenHeight) - (bottom + p.dy1 * h)));
    const int bot = int(std::lround(float(c.screenHeight) - (bottom + p.dy0 * h)));
    if (x1 <= x0 || bot <= top) continue;
    const int sx0 = frame.x + int(std::lround(p.sx0 * float(frame.w)));
    const int sx1 = frame.x + int(std::lround(p.sx1 * float(frame.w)));
    // Source rows run top-down while the fractions run bottom-up.
    const int sy0 = frame.y + int(std::lround((1 - p.sy1) * float(frame.h)));
    const int sy1 = frame.y + int(std::lround((1 - p.sy0) * float(frame.h)));
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const SDL_Rect dst{x0, top, x1 - x0, bot - top};
    if (angle == 0 && flip == SDL_FLIP_NONE) {
      CopyInSight(c.renderer, texture, src, dst);
    } else if (angle == 0) {
      SDL_RenderCopyEx(c.renderer, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    } else {
      const SDL_Point centre{int(std::lround(pivotX)) - x0, int(std::lround(pivotY)) - top};
      SDL_RenderCopyEx(c.renderer, texture, &src, &dst, angle, &centre, SDL_RendererFlip(flip));
    }
  }
}

}  // namespace mox
