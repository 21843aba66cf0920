#pragma once
// The Joy-Con interface the game uses: one process-wide manager, placed on an entity in the start-up scene.
// When that entity first becomes active the manager finds the connected Joy-Cons, opens them and keeps one
// handle per Joy-Con, in the order found; it survives scene loads, and a second manager removes itself. Every
// handle is updated at the start of each frame; every Joy-Con is released when the application quits.
// With no Joy-Con the list is empty and joyconR is false. Main thread (the devices may read on their own).
#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/behaviour_registry.h"
#include "platform/joycon/joycon_handle.h"

namespace mox {

class JoyconSystem;

class JoyconManager : public Behaviour {
 public:
  ~JoyconManager() override;

  // True when the scan found a right Joy-Con.
  bool joyconR = false;
  const std::vector<std::shared_ptr<Joycon>>& Joycons() const { return joycons_; }
  // The instance; nullptr before a manager woke.
  static JoyconManager* Instance(Engine& engine);

  void Awake() override;
  void OnApplicationQuit() override;

  void UpdateHandles();

 private:
  void ReleaseAll();

  JoyconSystem* system_ = nullptr;  // set while this is the instance
  std::vector<std::shared_ptr<Joycon>> joycons_;
};

void RegisterJoyconManager(BehaviourRegistry& registry);

}  // namespace mox
