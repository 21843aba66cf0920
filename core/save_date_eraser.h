#pragma once
// Erases the save: writes the start values of the records, settings and identity back, keeping the
// continue point, the run, the courses and the display settings.
#include "platform/engine/behaviour.h"

class SaveDateEraser : public mox::Behaviour {
 public:
  void StringArgFunction();
};
