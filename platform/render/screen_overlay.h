#pragma once
// What is drawn over the world every frame: the screen-space interface and the immediate-mode GUI labels.
// The draw system calls Draw after the world of every camera and DrawGui after every OnGUI, before it
// presents; both on the main thread. The overlay must outlive the draw system.
namespace mox {

class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual void Draw() = 0;
  virtual void DrawGui() = 0;
};

}  // namespace mox
