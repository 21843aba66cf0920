#include "platform/ui/ui_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_library.h"

namespace mox {

namespace {

SDL_Rect ToSdl(const ScreenRect& r, int screenHeight) {
  const int x0 = int(std::lround(r.x)), x1 = int(std::lround(r.x + r.w));
  const int top = int(std::lround(float(screenHeight) - (r.y + r.h))),
            bottom = int(std::lround(float(screenHeight) - r.y));
  return {x0, top, x1 - x0, bottom - top};
}

}  // namespace

UiPainter::UiPainter(SDL_Renderer* renderer, int screenHeight, SpriteLibrary& sprites, FontLibrary& fonts)
    : renderer_(renderer), screenHeight_(screenHeight), sprites_(sprites), fonts_(fonts) {}

void UiPainter::Fill(const ScreenRect& rect, Colour c) {
  if (c.a <= 0) return;
  const SDL_Rect r = ToSdl(rect, screenHeight_);
  if (r.w <= 0 || r.h <= 0) return;
  SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), c.A8());
  if (c.A8() < 255) {
    SDL_RenderFillRect(renderer_, &r);
    return;
  }
  // An opaque colour blended over what is there is itself; software rendering blends every pixel anyway,
  // so an opaque fill is written without blending.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer_, &mode);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &r);
  SDL_SetRenderDrawBlendMode(renderer_, mode);
}

void UiPainter::Outline(const ScreenRect& rect, Colour c, int thickness) {
  const float t = float(thickness);
  Fill({rect.x - t, rect.y - t, rect.w + 2 * t, t}, c);
  Fill({rect.x - t, rect.y + rect.h, rect.w + 2 * t, t}, c);
  Fill({rect.x - t, rect.y, t, rect.h}, c);
  Fill({rect.x + rect.w, rect.y, t, rect.h}, c);
}

void UiPainter::Picture(const ScreenRect& rect, const Sprite& sprite, Colour c) {
  if (!sprite || c.a <= 0) return;
  SDL_Texture* t = sprites_.Texture(*sprite.sheet);
  if (!t) return;
  const PixelRect f = sprite.sheet->FrameRect(sprite.frame);
  const SDL_Rect src{f.x, f.y, f.w, f.h};
  const SDL_Rect dst = ToSdl(rect, screenHeight_);
  SDL_SetTextureColorMod(t, c.R8(), c.G8(), c.B8());
  SDL_SetTextureAlphaMod(t, c.A8());
  SDL_RenderCopy(renderer_, t, &src, &dst);
}

float UiPainter::Text(const ScreenRect& rect, const std::string& text, int pixelSize, Colour c,
                      TextAlign align, VerticalAlign valign, bool wrap) {
  if (text.empty() || pixelSize < 1) return 0;
  const TextImage image = fonts_.Text(text, pixelSize, wrap ? std::max(1, int(rect.w)) : 0, align);
  if (!image.texture) return 0;
  const float w = float(image.width), h = float(image.height);
  const float x = align == TextAlign::Left     ? rect.x
                  : align == TextAlign::Centre ? rect.x + (rect.w - w) / 2
                                               : rect.x + rect.w - w;
  const float y = valign == VerticalAlign::Top      ? rect.y + rect.h - h
                  : valign == VerticalAlign::Middle ? rect.y + (rect.h - h) / 2
                                                    : rect.y;
  const SDL_Rect dst{int(std::lround(x)), int(std::lround(float(screenHeight_) - (y + h))), image.width,
                     image.height};
  SDL_SetTextureColorMod(image.texture, c.R8(), c.G8(), c.B8());
  SDL_SetTextureAlphaMod(image.texture, c.A8());
  SDL_RenderCopy(renderer_, image.texture, nullptr, &dst);
  return w;
}

}  // namespace mox
