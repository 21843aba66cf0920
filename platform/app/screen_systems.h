#pragma once
// Installs the window, drawing, animation, interface and input systems and their data keys ("sprite",
// "textMesh", "animator", "rect", "image", "text", "button", "toggle", "slider", "inputField"). HEADLESS
// draws offscreen with SDL's software renderer. Data problems are logged; ScreenDataErrors lists them for
// --check-data.
#include "platform/base/data_error.h"

namespace mox {

class Engine;

void InstallScreenSystems(Engine& engine, bool headless);
// Problems in the palette, the sprites, the animation controllers and the drawing and input sections of the
// project settings.
DataErrors ScreenDataErrors(Engine& engine);

}  // namespace mox
