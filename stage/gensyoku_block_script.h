#pragma once
// A gate that a switch opens: it follows the linked switch's output with its animation's "OPEN" flag. The
// animation plays the opening and closing and, through its events, makes the gate passable once open
// and solid again as it starts to close.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class GENSYOKUBlockScript : public mox::Behaviour {
 public:
  mox::EntityRef Button;  // the linked switch
  bool buttonOn = false;
  bool open = false;

  void Update() override;

  // Called by the animation: solid on the "Ground" layer, or passable on "UI".
  void Solid(bool solid);
};
