#pragma once
// The phone's vibrator and the engine's default short vibration, as the game asks for them.
//
// A PC has no vibrator; its form, PcVibrator, shakes what the player holds instead: every connected Joy-Con
// (through the Joy-Con interface), else every connected game pad with motors, both motors at full strength
// for the time asked. With neither connected a request is written to the log and does nothing else. A
// request of 0 ms or less does nothing. The Android form goes behind the same interface. Main thread.
#include <cstdint>

#include "platform/engine/engine_system.h"

namespace mox {

class Engine;

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  // Vibrates for MILLISECONDS, replacing a vibration still running.
  virtual void Vibrate(int milliseconds) = 0;
  // The engine's own short vibration, of kDefaultVibrationMs.
  virtual void VibrateDefault() = 0;
};

inline constexpr int kDefaultVibrationMs = 400;

// The engine's vibrator; nullptr before the systems are installed.
Vibrator* FindVibrator(Engine& engine);

class PcVibrator : public EngineSystem, public Vibrator {
 public:
  explicit PcVibrator(Engine& engine) : engine_(engine) {}

  void Vibrate(int milliseconds) override;
  void VibrateDefault() override;

 private:
  Engine& engine_;
};

// Adds the PC's vibrator; needs the input and Joy-Con systems installed.
void InstallVibrator(Engine& engine);

}  // namespace mox
