#pragma once
// The vertical-sync switch: "vSync" = 1 keeps it off, any other value (or none stored) on. Each use flips
// it, stores it and shows the new state on the button's label.
#include "platform/engine/behaviour.h"

class VsyncButton : public mox::Behaviour {
 public:
  bool V = false;  // vertical sync is off

  void Start() override;

  void StringArgFunction();
};
