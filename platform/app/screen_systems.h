#pragma once
// Installs the window, drawing, animation, interface and input systems and their data keys ("sprite",
// "textMesh", "animator", "rect", "image", "text", "button", "toggle", "slider", "inputField"). HEADLESS
// draws offscreen with SDL's software renderer. Data problems are logged (--check-data counts them).

namespace mox {

class Engine;

void InstallScreenSystems(Engine& engine, bool headless);

}  // namespace mox
