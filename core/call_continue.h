#pragma once
// The game-over screen's way on to the continue screen of this build. With `old` set, a press of the primary
// pointer button (a tap counts) goes there at once and 19 s without one go there anyway; without it only
// Callcontinuescreen (a button) moves on.
#include "platform/engine/behaviour.h"

class CallContinue : public mox::Behaviour {
 public:
  bool old = false;

  void Start() override;
  void Update() override;

  void Callcontinuescreen();

 private:
  mox::Task WaitThenLoad();
};
