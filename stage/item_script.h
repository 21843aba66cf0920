#pragma once
// A pick-up: the character's first touch heals it, scores (with no gain pop-up), and either adds a coin or
// shows the item's own pop-up, and the item is gone.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class ItemScript : public mox::Behaviour {
 public:
  int32_t healPoint = 10;
  int32_t scorePoint = 10;
  bool coin = true;
  mox::EntityRef lifeScript;
  mox::EntityRef Score;
  mox::EntityRef Coin;
  mox::TemplateRef ScoreUpUI;

  void OnTriggerEnter(const mox::Contact& contact) override;

 private:
  bool taken_ = false;
};
