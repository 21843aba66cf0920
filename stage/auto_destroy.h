#pragma once
// Removes its entity `Destroytime` seconds after it is created: short-lived effects and bubbles.
#include "platform/engine/behaviour.h"

class AutoDestroy : public mox::Behaviour {
 public:
  float Destroytime = 4;

  void Start() override;
};
