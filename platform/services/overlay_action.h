#pragma once
// The behaviour that an engine-made overlay's button calls: its "Use" method runs the action the overlay
// gave it. Buttons reach code only through behaviour methods (ui_call.h), so the overlays' buttons carry
// one of these. Registered as "OverlayAction"; on an entity of the game's data it has no action and does
// nothing. Main thread.
#include <functional>

#include "platform/engine/behaviour.h"

namespace mox {

class BehaviourRegistry;

class OverlayAction : public Behaviour {
 public:
  std::function<void()> action;

  void Use();

  // Adds the class to REGISTRY once; later calls leave it as it is.
  static void Register(BehaviourRegistry& registry);
};

}  // namespace mox
