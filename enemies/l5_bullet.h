#pragma once
// The shot of shooters, cannons and the last boss: it flies straight, backwards along its own right axis,
// so the rotation it is spawned with sets its direction. Whatever it touches ends it; touching the
// character takes life from the gauge named "Hp".
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class L5bullet : public mox::Behaviour {
 public:
  int32_t speed = 10;  // units per second
  int32_t attackPoint = 20;
  mox::EntityRef life;  // the life gauge, found by name

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const mox::Contact& contact) override;
};
