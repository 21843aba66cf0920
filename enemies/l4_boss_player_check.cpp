#include "enemies/l4_boss_player_check.h"

#include "enemies/l4_boss_sensing.h"

void L4BossPlayerCheck::ResetShared() {
  Player = false;
}

void L4BossPlayerCheck::OnTriggerEnter(const mox::Contact& contact) {
  if (!l4_boss_sensing::IsCharacter(contact)) return;
  Player = true;
  Invoke("Switchoff", l4_boss_sensing::kHold);
}

void L4BossPlayerCheck::Switchoff() {
  Player = false;
}
