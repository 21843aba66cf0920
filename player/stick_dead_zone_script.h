#pragma once
// The game-pad stick dead zone the player chose ("DeadZone"): applied to the input when it wakes, so that
// one in the start-up scene sets it for the whole run; with a slider, every change is stored and applied.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class StickDeadZoneScript : public mox::Behaviour {
 public:
  mox::EntityRef slider;  // may be empty

  void Start() override;
  void Update() override;
};
