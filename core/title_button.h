#pragma once
// A button back to the player's title: the cleared title once HARD or CHAOS has been cleared.
#include "platform/engine/behaviour.h"

class TitleButton : public mox::Behaviour {
 public:
  void StringArgFunction();
};
