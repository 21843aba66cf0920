#include "platform/render/render_device.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/base/log.h"

namespace mox {

RenderDevice::RenderDevice(const RenderDeviceOptions& options, Log& log) : log_(log) {
  Open(options, options.headless);
  if (!renderer_ && !options.headless) {
    log_.Error(std::string("no display (") + SDL_GetError() + "); drawing offscreen instead");
    Close();
    Open(options, true);
  }
  if (!renderer_) throw std::runtime_error(std::string("cannot start drawing: ") + SDL_GetError());
  if (!headless_) {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    log_.Info(std::string("drawing through SDL's ") + SDL_GetCurrentVideoDriver() + " video with the " +
              info.name + " renderer");
  }
}

RenderDevice::~RenderDevice() {
  Close();
}

void RenderDevice::Open(const RenderDeviceOptions& options, bool headless) {
  headless_ = headless;
  // Hints are read when the subsystem starts, so they must be in place first. Overriding the environment
  // keeps tests and CI independent of what the shell has set.
  if (headless)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Touches and the mouse are kept apart; the input system itself lets the mouse stand in for a touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
  videoUp_ = true;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (headless)
    flags |= SDL_WINDOW_HIDDEN;
  else
    flags |= SDL_WINDOW_RESIZABLE | (options.fullScreen ? SDL_WINDOW_FULLSCREEN : 0);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) return;
  if (headless) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else {
    renderer_ = SDL_CreateRenderer(
        window_, -1, SDL_RENDERER_ACCELERATED | (options.vSync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderDevice::Close() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoUp_ = false;
}

}  // namespace mox
