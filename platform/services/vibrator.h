#pragma once
// The phone's vibrator and the engine's default short vibration. A PC has neither: its form writes the
// request to the log and does nothing else. The Android form goes behind the same interface. Main thread.
#include <memory>

#include "platform/base/log.h"

namespace mox {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  // Vibrates for MILLISECONDS.
  virtual void Vibrate(int milliseconds) = 0;
  // The engine's own short vibration, of the length the platform chooses.
  virtual void VibrateDefault() = 0;

  // The vibrator of the platform the game was built for. LOG must outlive it.
  static std::unique_ptr<Vibrator> ForThisPlatform(Log& log);
};

class LogVibrator : public Vibrator {
 public:
  explicit LogVibrator(Log& log) : log_(log) {}
  void Vibrate(int milliseconds) override;
  void VibrateDefault() override;

 private:
  Log& log_;
};

}  // namespace mox
