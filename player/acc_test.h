#pragma once
// The tilt readout: the device accelerometer's three components (in g, to 3 decimals) as white labels in
// the upper left of the screen, sized by the screen.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/joycon/joycon_device.h"

class AccTest : public mox::Behaviour {
 public:
  void Update() override;
  void OnGUI() override;

  // VALUE rounded to 3 decimals, written without trailing zeros ("0.5", "-1", "0").
  static std::string Rounded(float value);

 private:
  mox::Acceleration acceleration_;
};
