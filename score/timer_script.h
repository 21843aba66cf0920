#pragma once
// The run's play clock, on one entity named "Timer" that survives scene loads. It stands still in menus,
// level openings, continue screens, endless and editor screens, and while the game is paused.
#include <string>

#include "platform/engine/behaviour.h"

class TimerScript : public mox::Behaviour {
 public:
  inline static int minute = 0;
  inline static int outputsecond = 0;
  static void ResetShared();

  float second = 0;
  std::string Scene;

  void Start() override;
  void Update() override;

  void TimerReset();

  static bool ClockStandsStill(const std::string& scene);
};
