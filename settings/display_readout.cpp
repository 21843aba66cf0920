#include "settings/display_readout.h"

#include <string>

#include "core/text_display.h"
#include "platform/engine/engine.h"
#include "platform/render/window.h"

void DisplayReadout::Update() {
  auto* window = GetEngine().System<mox::Window>();
  if (!window) return;
  const int fps = window->TargetFrameRate();
  ShowText(GetEntity(), "Now: " + std::to_string(window->Width()) + " × " + std::to_string(window->Height()) +
                            (window->FullScreen() ? ", full screen" : ", in a window") + ", vertical sync " +
                            (window->VSyncCount() > 0 ? "on" : "off") + ", " +
                            (fps > 0 ? std::to_string(fps) + " frames a second" : "no frame limit"));
}
