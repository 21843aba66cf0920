#pragma once
// The heads-up display's play clock: the run clock's whole minutes and seconds as "M:SS", every frame.
#include "platform/engine/behaviour.h"

class ClockDisplay : public mox::Behaviour {
 public:
  void Update() override;
};
