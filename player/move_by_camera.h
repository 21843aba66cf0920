#pragma once
// A body that stays put until the main camera first draws it, then keeps moving at a set velocity (units
// per second) for good.
#include "platform/engine/behaviour.h"

class movebycamera : public mox::Behaviour {
 public:
  float xspeed = -2;
  float yspeed = 0;
  bool _isRendered = false;

  void Update() override;
  void OnWillRenderObject(mox::Entity& camera) override;
};
