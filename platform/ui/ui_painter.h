#pragma once
// Drawing primitives of the interface and the GUI labels, in screen points (window.h). Main thread, while
// the drawing system draws the interface.
#include <string>

#include "platform/base/colour.h"
#include "platform/render/camera_view.h"
#include "platform/render/font_library.h"
#include "platform/render/sprite.h"

struct SDL_Renderer;

namespace mox {

class SpriteLibrary;

enum class VerticalAlign { Top, Middle, Bottom };

class UiPainter {
 public:
  UiPainter(SDL_Renderer* renderer, int screenHeight, SpriteLibrary& sprites, FontLibrary& fonts);

  void Fill(const ScreenRect& rect, Colour colour);
  void Outline(const ScreenRect& rect, Colour colour, int thickness);
  // The sprite frame stretched over RECT, tinted by COLOUR.
  void Picture(const ScreenRect& rect, const Sprite& sprite, Colour colour);
  // TEXT inside RECT; WRAP breaks lines at the rectangle's width. Returns the drawn text's width in points.
  float Text(const ScreenRect& rect, const std::string& text, int pixelSize, Colour colour, TextAlign align,
             VerticalAlign valign, bool wrap);
  FontLibrary& Fonts() { return fonts_; }

 private:
  SDL_Renderer* renderer_;
  int screenHeight_;
  SpriteLibrary& sprites_;
  FontLibrary& fonts_;
};

}  // namespace mox
