#pragma once
#include "platform/engine/behaviour.h"

// The title's button to the manual.
class CallManualScript : public mox::Behaviour {
 public:
  void StringArgFunction();
};
