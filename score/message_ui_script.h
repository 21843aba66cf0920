#pragma once
// A sign that animates while the player stands near it.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class messageUIScript : public mox::Behaviour {
 public:
  mox::EntityRef anim;  // the entity whose animation controller shows the sign; its own when empty
  mox::EntityRef _target;
  float キョリ = 5.0f;

  void Update() override;
};
