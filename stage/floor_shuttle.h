#pragma once
// A moving floor's drive: its kinematic body travels at `speed` (units per second) towards `offset` from
// where it started (`offsetX`, `offsetY`), then back, and so on, turning `wait` seconds at each end. What
// rides it is carried by the character's own floor contact.
#include "platform/engine/behaviour.h"

class FloorShuttle : public mox::Behaviour {
 public:
  float offsetX = 4;
  float offsetY = 0;
  float speed = 2;
  float wait = 0.5f;

  void Start() override;
  void FixedUpdate() override;

 private:
  mox::Vec2 home_;
  bool outward_ = true;
  float waited_ = 0;
};
