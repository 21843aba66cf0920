#pragma once
// A boss gate block: it bars the way until the boss of its scene is beaten, then removes itself.
#include "platform/engine/behaviour.h"

namespace mox {
class Engine;
}

class BossBreakBlock : public mox::Behaviour {
 public:
  // Whether the boss of the active scene has just been beaten, which opens its gates.
  static bool Opens(mox::Engine& engine);

  void Update() override;
};
