#pragma once
// What a renderer needs while it draws for one camera. Main thread, during the drawing system's Render.
#include "platform/render/camera_view.h"

struct SDL_Renderer;

namespace mox {

class FontLibrary;
class SpriteLibrary;

struct DrawContext {
  SDL_Renderer* renderer;
  const CameraView& view;
  int screenHeight;
  SpriteLibrary& sprites;
  FontLibrary& fonts;
};

}  // namespace mox
