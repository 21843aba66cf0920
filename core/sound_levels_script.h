#pragma once
// Puts the player's stored sound levels into the mixer when it wakes; the first scene holds one, so every
// sound of the run plays at the player's levels.
#include "platform/engine/behaviour.h"

class SoundLevelsScript : public mox::Behaviour {
 public:
  void Awake() override;
};
