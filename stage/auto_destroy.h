#pragma once
// Removes its entity `Destroytime` seconds after it was made: effects, fragments, pop-ups.
#include "platform/engine/behaviour.h"

class AutoDestroy : public mox::Behaviour {
 public:
  float Destroytime = 4;

  void Start() override;
};
