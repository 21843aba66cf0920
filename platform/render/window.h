#pragma once
// The game's screen: its size, full screen, vertical sync and the target frame rate the run loop keeps to,
// the pixels of the last drawn frame and PNG captures. An engine system without frame hooks; the drawing
// system draws into it and presents it. Main thread only.
//
// Screen points are pixels with (0, 0) at the bottom-left corner of the screen and y growing upwards; the
// pixel in column c and row r from the top covers the points c..c+1, (height-r-1)..(height-r).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/colour.h"
#include "platform/base/vec2.h"
#include "platform/engine/engine_system.h"
#include "platform/render/render_device.h"

struct SDL_Surface;

namespace mox {

struct Resolution {
  int width = 0;
  int height = 0;
  bool operator==(const Resolution&) const = default;
};

// What a display can show: its desktop size (a window must fit inside it) and its full-screen modes.
struct DisplayModes {
  Resolution desktop;
  std::vector<Resolution> modes;  // none: the desktop size is the only full-screen mode
  bool anySize = false;           // an offscreen surface: every size can be shown
};

// The size that DISPLAY shows for a request of WANT: WANT itself when it can; else, of the sizes it can
// show (full screen: its modes; windowed: the modes and the desktop size that fit on the desktop), the one
// nearest WANT (least difference in width plus height; the larger on a tie).
Resolution NearestShowable(Resolution want, bool fullScreen, const DisplayModes& display);

class Window : public EngineSystem {
 public:
  Window(const RenderDeviceOptions& options, int targetFrameRate, Log& log);
  ~Window() override;

  const std::shared_ptr<RenderDevice>& Device() const { return device_; }
  bool Headless() const { return device_->Headless(); }

  // The drawing surface in pixels.
  int Width() const;
  int Height() const;
  // The display's own mode: the desktop resolution (headless: the size the surface opened at).
  Resolution CurrentResolution() const;
  // What the display can show. Headless, an offscreen surface of any size, unless a stand-in was set.
  DisplayModes Display() const;
  // Stands in for a monitor in headless runs (tests); windowed runs ask SDL for the real one.
  void SetDisplayStandIn(DisplayModes display) { standIn_ = std::move(display); }
  // Resizes the surface and enters or leaves full screen. A size the display cannot show becomes the
  // nearest it can (NearestShowable), and the change is logged.
  void SetResolution(int width, int height, bool fullScreen);
  bool FullScreen() const { return fullScreen_; }
  void SetFullScreen(bool on);
  // 0: present at once; 1: wait for every vertical blank.
  int VSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int count);
  // Frames per second the windowed run loop keeps to; 0 or less means as fast as it can.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Closing the window (or the system asking the game to quit) raises this; the run loop then quits.
  bool CloseRequested() const { return closeRequested_; }
  void RequestClose() { closeRequested_ = true; }

  // The pixel at a screen point of the frame drawn last (before Present on screen; at any time headless).
  std::optional<Colour> ReadPixel(Vec2 screenPoint) const;
  // A copy of the frame being drawn; the caller frees it with SDL_FreeSurface. Null on failure.
  SDL_Surface* CaptureFrame() const;
  // Keeps a copy of every frame just before it is presented, for SaveLastFrame on screen.
  void KeepLastFrame(bool on) { keepLastFrame_ = on; }
  bool SaveLastFrame(const std::filesystem::path& file) const;

  void Present();

 private:
  std::shared_ptr<RenderDevice> device_;
  Log& log_;
  Resolution opened_;
  std::optional<DisplayModes> standIn_;
  bool fullScreen_ = false;
  int vSyncCount_ = 1;
  int targetFrameRate_ = 60;
  bool closeRequested_ = false;
  bool keepLastFrame_ = false;
  SDL_Surface* lastFrame_ = nullptr;
};

// Writes SURFACE as a PNG file, creating its folder. Any thread; false (with SDL's reason logged) on failure.
bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, Log& log);

}  // namespace mox
