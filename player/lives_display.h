#pragma once
// The lives shown beside the life gauge: the coin count divided by the coins a life costs. It follows the
// count one physics step late and plays the one-up sound when it rises by exactly one, never in the first
// 30 steps of a scene (so entering a scene with more coins is silent).
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class Player残り人数 : public mox::Behaviour {
 public:
  int32_t 残り人数 = 0;
  int32_t 一フレーム前 = 0;
  int32_t i = 0;
  mox::SoundRef oneUP;

  void Start() override;
  void FixedUpdate() override;
};
