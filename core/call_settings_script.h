#pragma once
#include "platform/engine/behaviour.h"

// The title's button to the settings.
class CallSettingsScript : public mox::Behaviour {
 public:
  void StringArgFunction();
};
