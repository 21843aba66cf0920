#pragma once
// A button's way to show and hide parts of its screen (a confirmation, a page): Switch hides the `hide`
// entities, shows the `show` ones and gives the keyboard's and game pad's focus to `focus`, if set.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class PanelSwitch : public mox::Behaviour {
 public:
  std::vector<mox::EntityRef> show;
  std::vector<mox::EntityRef> hide;
  mox::EntityRef focus;

  void Switch();
};
