#pragma once
// A sensor zone beside the runner boss that reports a wall close, for 0.05 s: the boss does not leap.
#include "platform/engine/behaviour.h"

class L4BossWallCheck : public mox::Behaviour {
 public:
  inline static bool Wall = false;
  static void ResetShared();

  void OnTriggerEnter(const mox::Contact& contact) override;
  void Switchoff();
};
