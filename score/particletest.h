#pragma once
// An effect that steps in front of the level and back every second: on the "NEWUI" drawing layer from
// 1 s to 2 s, on "Default" from 2 s to 3 s, and so on for as long as it exists.
#include "platform/engine/behaviour.h"

class particletest : public mox::Behaviour {
 public:
  void Start() override;

 private:
  mox::Task Alternate();
};
