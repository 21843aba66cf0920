#pragma once
// Removes entities meant for another kind of build before they are seen.
#include "platform/engine/behaviour.h"

class ObjectOsSwitch : public mox::Behaviour {
 public:
  bool Windows = true;
  bool Android = false;
  bool betaON = false;
  bool betaOFF = false;

  void Start() override;
};
