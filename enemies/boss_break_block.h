#pragma once
// A boss gate block: it bars the way until the boss of its scene is beaten, then removes itself.
#include "platform/engine/behaviour.h"

class BossBreakBlock : public mox::Behaviour {
 public:
  void Update() override;
};
