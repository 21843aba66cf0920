#pragma once
// Slides the settings panel in and out: sets the "Enable" flag of the panel's animation controller.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class SettingUI : public mox::Behaviour {
 public:
  mox::EntityRef anim;  // the panel whose animation controller slides it

  void StringArgFunction(bool a);
};
