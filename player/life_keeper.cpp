#include "player/life_keeper.h"

#include "platform/engine/behaviour.h"

void LifeKeeper::ResetShared() {
  miss = false;
  gameOver = false;
}

LifeKeeper* LifeKeeper::On(const mox::Entity* entity) {
  if (!entity) return nullptr;
  for (const auto& b : entity->Behaviours())
    if (auto* keeper = dynamic_cast<LifeKeeper*>(b.get())) return keeper;
  return nullptr;
}
