#include "platform/joycon/joycon_system.h"

#include "platform/engine/engine.h"
#include "platform/joycon/joycon_manager.h"
#include "platform/joycon/joycon_sdl.h"

namespace mox {

bool JoyconSystem::Claim(JoyconManager& manager) {
  if (manager_ && manager_ != &manager) return false;
  manager_ = &manager;
  return true;
}

void JoyconSystem::Unclaim(JoyconManager& manager) {
  if (manager_ == &manager) manager_ = nullptr;
}

void JoyconSystem::BeginFrame() {
  if (manager_) manager_->UpdateHandles();
}

void InstallJoycon(Engine& engine, const SystemOptions& options) {
  JoyconScan scan;
  if (!options.headless) {
    SetSdlJoyconHints();
    Log& log = engine.GetLog();
    scan = [&log] { return ScanSdlJoycons(log); };
  }
  engine.AddSystem(std::make_unique<JoyconSystem>(std::move(scan)));
  RegisterJoyconManager(engine.Registry());
}

}  // namespace mox
