#pragma once
// A "Hi:" label showing the best score of the flagged mode (the last flag set wins).
#include "platform/engine/behaviour.h"

class HiscoreWrite : public mox::Behaviour {
 public:
  bool easy = true;
  bool normal = false;
  bool hard = false;
  bool chaos = false;

  void Update() override;
};
