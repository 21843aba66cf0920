#pragma once
// The tilt-sensitivity slider: shows "Gyro" and stores every change, which the character multiplies its
// tilt reading by (device tilt and Joy-Con tilt alike).
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class GyroSetScript : public mox::Behaviour {
 public:
  mox::EntityRef slider;

  void Start() override;
  void Update() override;
};
