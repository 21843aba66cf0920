#include "platform/services/overlay_action.h"

#include "platform/engine/behaviour_registry.h"

namespace mox {

void OverlayAction::Use() {
  // The action may hide the overlay or replace this very function; run a copy.
  if (auto run = action) run();
}

void OverlayAction::Register(BehaviourRegistry& registry) {
  if (registry.Find(typeid(OverlayAction))) return;
  registry.Add<OverlayAction>("OverlayAction").Method("Use", &OverlayAction::Use);
}

}  // namespace mox
