#include "platform/render/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/base/log.h"

namespace mox {

Window::Window(const RenderDeviceOptions& options, int targetFrameRate, Log& log)
    : device_(std::make_shared<RenderDevice>(options, log)),
      log_(log),
      fullScreen_(options.fullScreen),
      vSyncCount_(options.vSync ? 1 : 0),
      targetFrameRate_(targetFrameRate) {
  opened_ = {Width(), Height()};
}

Window::~Window() {
  if (lastFrame_) SDL_FreeSurface(lastFrame_);
}

int Window::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(device_->Renderer(), &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(device_->Renderer(), &w, &h);
  return h;
}

Resolution NearestShowable(Resolution want, bool fullScreen, const DisplayModes& display) {
  if (display.anySize) return want;
  std::vector<Resolution> showable;
  const Resolution desktop = display.desktop;
  auto fits = [&](Resolution r) { return r.width <= desktop.width && r.height <= desktop.height; };
  for (Resolution r : display.modes)
    if (fullScreen || fits(r)) showable.push_back(r);
  if (!fullScreen || showable.empty()) showable.push_back(desktop);
  if (fullScreen ? std::find(showable.begin(), showable.end(), want) != showable.end() : fits(want))
    return want;
  Resolution best = showable.front();
  long bestDistance = LONG_MAX;
  for (Resolution r : showable) {
    const long d = std::labs(long(r.width) - want.width) + std::labs(long(r.height) - want.height);
    const long area = long(r.width) * r.height, bestArea = long(best.width) * best.height;
    if (d < bestDistance || (d == bestDistance && area > bestArea)) {
      best = r;
      bestDistance = d;
    }
  }
  return best;
}

Resolution Window::CurrentResolution() const {
  return Display().desktop;
}

DisplayModes Window::Display() const {
  if (standIn_) return *standIn_;
  if (Headless()) return {opened_, {}, true};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(device_->Window()));
  DisplayModes modes;
  SDL_DisplayMode mode;
  modes.desktop = SDL_GetDesktopDisplayMode(display, &mode) == 0 ? Resolution{mode.w, mode.h} : opened_;
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i)
    if (SDL_GetDisplayMode(display, i, &mode) == 0) {
      const Resolution r{mode.w, mode.h};
      if (std::find(modes.modes.begin(), modes.modes.end(), r) == modes.modes.end()) modes.modes.push_back(r);
    }
  return modes;
}

void Window::SetResolution(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) {
    log_.Error("resolution " + std::to_string(width) + " x " + std::to_string(height) + " ignored");
    return;
  }
  const Resolution shown = NearestShowable({width, height}, fullScreen, Display());
  if (shown != Resolution{width, height})
    log_.Info("resolution " + std::to_string(width) + " x " + std::to_string(height) +
              (fullScreen ? " full screen" : " windowed") + " cannot be shown here; using " +
              std::to_string(shown.width) + " x " + std::to_string(shown.height));
  width = shown.width;
  height = shown.height;
  SDL_Window* w = device_->Window();
  if (!Headless() && fullScreen) {
    SDL_DisplayMode want{0, width, height, 0, nullptr}, got;
    if (SDL_GetClosestDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(w)), &want, &got))
      SDL_SetWindowDisplayMode(w, &got);
  }
  if (!fullScreen && !Headless()) SDL_SetWindowFullscreen(w, 0);
  SDL_SetWindowSize(w, width, height);
  if (fullScreen && !Headless()) SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN);
  fullScreen_ = fullScreen;
}

void Window::SetFullScreen(bool on) {
  if (!Headless()) SDL_SetWindowFullscreen(device_->Window(), on ? SDL_WINDOW_FULLSCREEN : 0);
  fullScreen_ = on;
}

void Window::SetVSyncCount(int count) {
  vSyncCount_ = count > 0 ? 1 : 0;
  if (!Headless()) SDL_RenderSetVSync(device_->Renderer(), vSyncCount_);
}

std::optional<Colour> Window::ReadPixel(Vec2 p) const {
  const int w = Width(), h = Height();
  const int x = int(std::floor(p.x)), row = int(std::floor(float(h) - p.y));
  if (x < 0 || x >= w || row < 0 || row >= h) return std::nullopt;
  SDL_Rect one{x, row, 1, 1};
  uint32_t argb = 0;
  if (SDL_RenderReadPixels(device_->Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4) != 0)
    return std::nullopt;
  return Colour::FromBytes(uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
}

SDL_Surface* Window::CaptureFrame() const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, Width(), Height(), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(device_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) !=
      0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool Window::SaveLastFrame(const std::filesystem::path& file) const {
  if (!Headless() && lastFrame_) return WritePng(lastFrame_, file, log_);
  SDL_Surface* frame = CaptureFrame();
  if (!frame) {
    log_.Error(std::string("cannot read the frame: ") + SDL_GetError());
    return false;
  }
  const bool ok = WritePng(frame, file, log_);
  SDL_FreeSurface(frame);
  return ok;
}

void Window::Present() {
  if (keepLastFrame_ && !Headless()) {
    if (lastFrame_) SDL_FreeSurface(lastFrame_);
    lastFrame_ = CaptureFrame();
  }
  SDL_RenderPresent(device_->Renderer());
}

bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, Log& log) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
    log.Error("cannot write " + file.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace mox
