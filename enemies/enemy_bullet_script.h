#pragma once
// The level-3 boss's counter-shot: it flies the way the boss (tagged "BOSS3") walks, at `speed`, for half
// a second. It has no contact handling of its own; its template decides what it does to the character.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class EnemyBulletScript : public mox::Behaviour {
 public:
  mox::EntityRef boss3;
  int32_t speed = 20;
  mox::EntityRef lifeScript;
  int32_t attackPoint = 30;

  void Start() override;
};
