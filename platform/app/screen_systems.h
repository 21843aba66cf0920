#pragma once
// Installs the window, drawing, animation, interface and input systems and their data keys ("sprite",
// "textMesh", "animator", "rect", "image", "text", "button", "toggle", "slider", "inputField"). A headless
// run draws offscreen with SDL's software renderer; a size in OPTIONS replaces the project's. Data problems
// are logged (--check-data counts them).

namespace mox {

class Engine;
struct SystemOptions;

void InstallScreenSystems(Engine& engine, const SystemOptions& options);

}  // namespace mox
