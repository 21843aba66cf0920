#pragma once
// On an explosion or hit effect: the Android build shakes the phone for the player with the fixed name,
// and the effect's animation removes it when it has played (`DeleteExplosion`).
#include "platform/engine/behaviour.h"

class ExplosionScript : public mox::Behaviour {
 public:
  void Start() override;

  void DeleteExplosion();
};
