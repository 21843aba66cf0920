#pragma once
// What the character, the goal orb and the parallax layers need from the scene's life keeper: the miss and
// game-over flags it raises, and the calls that take life away and give it back. The life gauge behaviour
// derives from this and gives LifeDown and LifeUp their meaning; a scene without one loses nothing.
#include "platform/engine/entity.h"

class LifeKeeper {
 public:
  inline static bool miss = false;
  inline static bool gameOver = false;
  static void ResetShared();

  virtual ~LifeKeeper() = default;
  virtual void LifeDown(int power) = 0;
  // Refills by AMOUNT, up to the full gauge.
  virtual void LifeUp(int amount) = 0;

  // The first behaviour of ENTITY that is a life keeper; nullptr when it has none.
  static LifeKeeper* On(const mox::Entity* entity);
};
