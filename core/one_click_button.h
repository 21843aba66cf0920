#pragma once
// A button that can be used once: OneClick makes it unusable, so a second press does nothing. Put OneClick
// first among the button's calls.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class 一度きりのボタン : public mox::Behaviour {
 public:
  mox::EntityRef btn;  // the button; its own entity when none is set

  void OneClick();
};
