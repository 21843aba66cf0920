#include "platform/joycon/joycon_handle.h"

#include <algorithm>

#include "platform/joycon/joycon_rumble.h"

namespace mox {

Joycon::Joycon(std::shared_ptr<JoyconDevice> device) : device_(std::move(device)), left_(device_->IsLeft()) {}

Acceleration Joycon::GetAccel() const {
  return device_ ? device_->Accelerometer() : Acceleration{};
}

void Joycon::SetRumble(float lowFrequency, float highFrequency, float amplitude, int durationMs) {
  if (device_)
    device_->Rumble(RumbleToMotors(lowFrequency, highFrequency, amplitude),
                    uint32_t(std::max(0, durationMs)));
}

void Joycon::Update() {
  down_ = device_ ? device_->TakePressed() : 0;
}

void Joycon::Release() {
  if (device_) device_->Close();
  device_.reset();
  down_ = 0;
}

}  // namespace mox
