#pragma once
// What the character and the parallax layers need from the scene's life keeper: the miss and game-over
// flags it raises, and the call that takes life away. The life gauge behaviour derives from this and gives
// LifeDown its meaning; a scene without one loses nothing.
#include "platform/engine/entity.h"

class LifeKeeper {
 public:
  inline static bool miss = false;
  inline static bool gameOver = false;
  static void ResetShared();

  virtual ~LifeKeeper() = default;
  virtual void LifeDown(int power) = 0;

  // The first behaviour of ENTITY that is a life keeper; nullptr when it has none.
  static LifeKeeper* On(const mox::Entity* entity);
};
