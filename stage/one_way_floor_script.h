#pragma once
// A floor the character jumps up through and lands on: it is solid (layer 8) while the character is above
// it and passable (layer 0) while it is below, with a band between the two thresholds where it keeps its
// last state. Mode 1 is the mirror image, for a character below the floor.
//
// Heights in world units, the character's position minus the floor's. Main thread.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class 一方通行床Script : public mox::Behaviour {
 public:
  float UpOn = 0.25f;     // mode 0: solid above this
  float UpOff = -0.25f;   // mode 0: passable below this
  float DownOn = -2.15f;  // mode 1: solid below this
  float DownOff = -2;     // mode 1: passable above this
  int32_t mode = 0;
  float myposition = 0;
  float playerposition = 0;
  mox::EntityRef Player;

  void Start() override;
  void Update() override;
};
