#pragma once
// A cannon barrel that turns to aim its upward side at the character every frame; it holds still while
// the last boss is breaking.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class taihoh : public mox::Behaviour {
 public:
  mox::EntityRef _target;  // the character, found on demand
  float kakudo = 0;        // the last aiming angle, degrees from the +x axis

  void Update() override;
};
