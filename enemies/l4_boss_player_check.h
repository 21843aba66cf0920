#pragma once
// A sensor zone beside the runner boss that reports the character close, for 0.05 s: the boss jumps.
#include "platform/engine/behaviour.h"

class L4BossPlayerCheck : public mox::Behaviour {
 public:
  inline static bool Player = false;
  static void ResetShared();

  void OnTriggerEnter(const mox::Contact& contact) override;
  void Switchoff();
};
