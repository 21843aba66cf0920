#pragma once
// A Joy-Con that is not there, for tests: the test presses and releases its buttons, tilts it and reads back
// the rumbles the game asked for, as SDL's motor intensities. Same contract as any JoyconDevice; its test
// side is thread-safe as well.
#include <mutex>
#include <vector>

#include "platform/joycon/joycon_device.h"

namespace mox {

class JoyconStandIn : public JoyconDevice {
 public:
  struct RumbleRequest {
    MotorIntensities motors;
    uint32_t durationMs = 0;
    bool operator==(const RumbleRequest&) const = default;
  };

  explicit JoyconStandIn(bool left) : left_(left) {}

  // The test's side.
  void Press(JoyconButton button);
  void Release(JoyconButton button);
  void SetAccelerometer(Acceleration a);
  std::vector<RumbleRequest> Rumbles() const;
  bool Closed() const;

  bool IsLeft() const override { return left_; }
  uint32_t TakePressed() override;
  Acceleration Accelerometer() const override;
  void Rumble(MotorIntensities motors, uint32_t durationMs) override;
  void Close() override;

 private:
  const bool left_;
  mutable std::mutex mutex_;
  uint32_t held_ = 0;
  uint32_t pressed_ = 0;
  Acceleration accel_;
  std::vector<RumbleRequest> rumbles_;
  bool closed_ = false;
};

}  // namespace mox
