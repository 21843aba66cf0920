#pragma once
// The drawing sections of data/project.json:
//   "display":       {"width", "height", "fullScreen", "vSync", "targetFrameRate", "title", "clearColour",
//                     "pixelsPerUnit"}
//   "sortingLayers": ["Background", "Default", ...]  drawing layers, back to front; "Default" must be there
//   "ui":            {"referenceResolution": [w, h], "font": "family"}
// Missing keys keep the defaults below. Pure data; any thread.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/colour.h"
#include "platform/base/data_error.h"
#include "platform/base/palette.h"
#include "platform/base/vec2.h"
#include "platform/render/render_device.h"

namespace mox {

struct ScreenSettings {
  RenderDeviceOptions device;
  int targetFrameRate = 60;
  Colour clearColour{0, 0, 0, 1};
  // Above 0, each camera draws the world at this many pixels per world unit (the pictures' own size) and
  // that picture is scaled onto the screen with nearest-neighbour sampling, so every picture keeps one
  // pixel grid at any screen size. 0 draws the world straight onto the screen.
  float worldPixelsPerUnit = 0;
  std::vector<std::string> sortingLayers{"Default"};
  // The interface is laid out in units of this screen size and scaled to the real screen by its height.
  Vec2 referenceResolution{1280, 720};
  // Font family asked of fontconfig; whatever it returns must be able to show Japanese.
  std::string fontFamily = "VL Gothic";

  static ScreenSettings Parse(const nlohmann::json& project, const Palette& palette, DataErrors& errors);
};

}  // namespace mox
