#pragma once
// A sensor zone beside the runner boss that reports a shot coming (or, set the other way, the character
// close) through class-wide flags held up for 0.05 s; while the shot flag is up the boss takes no shot.
#include "platform/engine/behaviour.h"

class L4BossBulletCheck : public mox::Behaviour {
 public:
  inline static bool Bullet = false;   // a shot entered a shot sensor
  inline static bool Bullet2 = false;  // the character entered a sensor set to watch for it
  static void ResetShared();

  bool bullet = true;  // watch for shots; else for the character

  void OnTriggerEnter(const mox::Contact& contact) override;
  void Switchoff();
};
