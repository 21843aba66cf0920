#pragma once
// The character's shot: lobbed ahead of the character with its velocity added, bent into an arc by its
// body's gravity, gone after 2 seconds or at the first enemy it overlaps. Anti-gravity zones turn it over.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class BulletScript : public mox::Behaviour {
 public:
  mox::EntityRef player;
  int32_t speed = 11;
  bool 反重力 = false;
  int32_t 触れている反重力の数 = 0;

  void Start() override;
  void OnTriggerEnter(const mox::Contact& contact) override;
  void OnTriggerExit(const mox::Contact& contact) override;
};
