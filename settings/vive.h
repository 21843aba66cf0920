#pragma once
// A test of the vibrator: one long buzz, then a pulse that ramps from off to full and back for ever. Each
// 16 ms slot runs the motor for a of its milliseconds, so a (0 to 15) works as the strength; every 30 slots,
// about half a second, a moves one step up or down, turning at 0 and 15.
#include "platform/engine/behaviour.h"

class vive : public mox::Behaviour {
 public:
  void Start() override;

 private:
  mox::Task VIVE();
};
