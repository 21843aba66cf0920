#pragma once
// The display panel's line of what is in effect now: size, full screen or window, vertical sync and the
// frame-rate target. Written every frame into its entity's text.
#include "platform/engine/behaviour.h"

class DisplayReadout : public mox::Behaviour {
 public:
  void Update() override;
};
