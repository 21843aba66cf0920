#pragma once
// The handle of one Joy-Con that the game holds. The manager updates it once at the start of every frame, so
// a button's going down is an edge that lasts exactly that frame. A released handle (after the application
// quits) reports nothing and ignores rumbles. Main thread.
#include <memory>

#include "platform/joycon/joycon_device.h"

namespace mox {

class Joycon {
 public:
  explicit Joycon(std::shared_ptr<JoyconDevice> device);
  Joycon(const Joycon&) = delete;
  Joycon& operator=(const Joycon&) = delete;

  bool IsLeft() const { return left_; }
  // True only in the frame in which BUTTON went down.
  bool GetButtonDown(JoyconButton button) const { return (down_ & ButtonBit(button)) != 0; }
  // The controller's acceleration in g, as last read.
  Acceleration GetAccel() const;
  // Starts a vibration at once that stops by itself after DURATION_MS; frequencies in Hz, amplitude 0..1,
  // mapped onto the two motors by RumbleToMotors.
  void SetRumble(float lowFrequency, float highFrequency, float amplitude, int durationMs);

  // The manager's per-frame step and its release at quit.
  void Update();
  void Release();

 private:
  std::shared_ptr<JoyconDevice> device_;
  bool left_;
  uint32_t down_ = 0;
};

}  // namespace mox
