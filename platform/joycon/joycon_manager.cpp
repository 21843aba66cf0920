#include "platform/joycon/joycon_manager.h"

#include "platform/engine/engine.h"
#include "platform/joycon/joycon_system.h"

namespace mox {

JoyconManager::~JoyconManager() {
  ReleaseAll();
  if (system_) system_->Unclaim(*this);
}

JoyconManager* JoyconManager::Instance(Engine& engine) {
  auto* system = engine.System<JoyconSystem>();
  return system ? system->Manager() : nullptr;
}

void JoyconManager::Awake() {
  auto* system = GetEngine().System<JoyconSystem>();
  if (!system) {
    GetEngine().GetLog().Error("joycon: the engine has no Joy-Con system");
    return;
  }
  if (!system->Claim(*this)) {
    GetEngine().Destroy(GetEntity());
    return;
  }
  system_ = system;
  GetEngine().DontDestroyOnLoad(GetEntity());
  for (auto& device : system->Scan()) joycons_.push_back(std::make_shared<Joycon>(device));
  joyconR = false;
  for (auto& j : joycons_) joyconR = joyconR || !j->IsLeft();
  GetEngine().GetLog().Info("joycon: " + std::to_string(joycons_.size()) + " Joy-Con(s) found" +
                            (joyconR ? ", a right one among them" : ""));
}

void JoyconManager::OnApplicationQuit() {
  ReleaseAll();
}

void JoyconManager::UpdateHandles() {
  for (auto& j : joycons_) j->Update();
}

void JoyconManager::ReleaseAll() {
  for (auto& j : joycons_) j->Release();
  joycons_.clear();
  joyconR = false;
}

void RegisterJoyconManager(BehaviourRegistry& registry) {
  registry.Add<JoyconManager>("JoyconManager");
}

}  // namespace mox
