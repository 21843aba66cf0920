#include "enemies/l4_boss_wall_check.h"

#include "enemies/l4_boss_sensing.h"

void L4BossWallCheck::ResetShared() {
  Wall = false;
}

void L4BossWallCheck::OnTriggerEnter(const mox::Contact& contact) {
  if (!contact.CompareTag("Wall")) return;
  Wall = true;
  Invoke("Switchoff", l4_boss_sensing::kHold);
}

void L4BossWallCheck::Switchoff() {
  Wall = false;
}
