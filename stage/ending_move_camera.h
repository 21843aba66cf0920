#pragma once
// Moves the ending's camera by (Speedx, Speedy) world units every frame: a step per frame, not per second,
// so the pan follows the frame rate.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class EndingMoveCamera : public mox::Behaviour {
 public:
  mox::EntityRef mainCamera;
  float Speedx = 0.01f;
  float Speedy = 0.01f;

  void Update() override;
};
