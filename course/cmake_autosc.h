#pragma once
// A course block that turns the player's automatic scrolling on or off (raising its speed) each time a
// main camera comes to draw it.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class CmakeAUTOSC : public mox::Behaviour {
 public:
  float addvel = 0;
  bool autoOn = true;  // "auto" in the scene data
  bool a = false;

  void Start() override;
  void OnWillRenderObject(mox::Entity& camera) override;
  void OnBecameInvisible() override;

 private:
  mox::EntityRef player_;
};
