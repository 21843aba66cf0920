#pragma once
// Scrolls the texture of its sprite's shared material with game time, steadily at its speed: the offset is
// the fractional part of game time × speed. Every sprite sharing the material scrolls with it. Speeds in
// picture widths/heights per second.
#include "platform/engine/behaviour.h"

class UVScroll : public mox::Behaviour {
 public:
  float scrollSpeedX = 0.1f;
  float scrollSpeedY = 0.1f;

  void Awake() override;
  void Update() override;
};
