#include "platform/joycon/joycon_stand_in.h"

namespace mox {

void JoyconStandIn::Press(JoyconButton button) {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  if (!(held_ & ButtonBit(button))) pressed_ |= ButtonBit(button);
  held_ |= ButtonBit(button);
}

void JoyconStandIn::Release(JoyconButton button) {
  std::lock_guard lock(mutex_);
  held_ &= ~ButtonBit(button);
}

void JoyconStandIn::SetAccelerometer(Acceleration a) {
  std::lock_guard lock(mutex_);
  accel_ = a;
}

std::vector<JoyconStandIn::RumbleRequest> JoyconStandIn::Rumbles() const {
  std::lock_guard lock(mutex_);
  return rumbles_;
}

bool JoyconStandIn::Closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

uint32_t JoyconStandIn::TakePressed() {
  std::lock_guard lock(mutex_);
  const uint32_t p = pressed_;
  pressed_ = 0;
  return p;
}

Acceleration JoyconStandIn::Accelerometer() const {
  std::lock_guard lock(mutex_);
  return closed_ ? Acceleration{} : accel_;
}

void JoyconStandIn::Rumble(MotorIntensities motors, uint32_t durationMs) {
  std::lock_guard lock(mutex_);
  if (!closed_) rumbles_.push_back({motors, durationMs});
}

void JoyconStandIn::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  held_ = pressed_ = 0;
}

}  // namespace mox
