#pragma once
// Installs the window, drawing, animation, interface and input systems and their data keys ("sprite",
// "textMesh", "animator", "rect", "image", "text", "button", "toggle", "slider", "inputField"). A headless
// run draws offscreen with SDL's software renderer; a size in OPTIONS replaces the project's. Data problems
// are logged; ScreenDataErrors lists them for
// --check-data.
#include "platform/base/data_error.h"

namespace mox {

class Engine;
struct SystemOptions;

void InstallScreenSystems(Engine& engine, const SystemOptions& options);
// Problems in the palette, the sprites, the animation controllers and the drawing and input sections of the
// project settings.
DataErrors ScreenDataErrors(Engine& engine);

}  // namespace mox
