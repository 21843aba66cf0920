#pragma once
// Starts a new story run in the chosen difficulty mode, and keeps the run's mode in memory until the run
// is left.
#include "platform/engine/behaviour.h"

class CallStage1Script : public mox::Behaviour {
 public:
  inline static int level = 0;
  inline static int coin = 0;
  static void ResetShared();

  void Update() override;

  void StringArgFunction(int mode);
};
