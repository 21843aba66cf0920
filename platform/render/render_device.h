#pragma once
// The SDL side of drawing: the video subsystem, one window and its renderer. A headless device uses SDL's
// dummy video driver, whose window is an offscreen surface, and the software renderer; everything else is
// the same as on screen. Shared (std::shared_ptr) by the window settings and every owner of textures, so
// that the renderer outlives all of them. Main thread only.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace mox {

class Log;

struct RenderDeviceOptions {
  bool headless = true;
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  bool vSync = true;
  std::string title = "MoxQuest";
};

class RenderDevice {
 public:
  // Falls back to the headless device (and logs why) when no display can be opened.
  RenderDevice(const RenderDeviceOptions& options, Log& log);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  bool Headless() const { return headless_; }
  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  void Open(const RenderDeviceOptions& options, bool headless);
  void Close();

  Log& log_;
  bool headless_ = true;
  bool videoUp_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace mox
