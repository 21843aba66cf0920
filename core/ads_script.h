#pragma once
// Starts the rewarded-video ads service with this build's game identifier (build settings) before its first
// frame, so that the continue screens and endless mode find it ready.
#include "platform/engine/behaviour.h"

class AdsScript : public mox::Behaviour {
 public:
  void Start() override;
};
