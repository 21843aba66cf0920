#pragma once
// Holds the game's global time scale while it exists: slow motion (below 1) or fast forward.
#include "platform/engine/behaviour.h"

class 時間遅くするくん : public mox::Behaviour {
 public:
  float time = 1;

  void Update() override;
};
