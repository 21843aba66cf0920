#pragma once
// One connected Joy-Con as the Joy-Con interface sees it: which side it is, the buttons pressed since it was
// last asked, its accelerometer and its two rumble motors. Implemented on SDL's game controller API
// (joycon_sdl.h) and by a stand-in for tests (joycon_stand_in.h).
//
// Threads: every method is safe from any thread; a device may read its hardware on a thread of its own.
#include <cstdint>

namespace mox {

// The buttons by their printed names. X and ZR are what the game asks for; the rest are here so that a
// device reports every button of either side.
enum class JoyconButton : uint8_t {
  // A right Joy-Con's (SL, SR and Stick are on both sides).
  A,
  B,
  X,
  Y,
  R,
  ZR,
  SL,
  SR,
  Plus,
  Home,
  Stick,
  // A left Joy-Con's.
  Up,
  Down,
  Left,
  Right,
  L,
  ZL,
  Minus,
  Capture,
  Count
};
constexpr uint32_t ButtonBit(JoyconButton b) {
  return 1u << unsigned(b);
}

// In g (1 g = 9.80665 m/s²), along the controller's own axes as SDL reports them.
struct Acceleration {
  float x = 0;
  float y = 0;
  float z = 0;
  bool operator==(const Acceleration&) const = default;
};

// SDL's two rumble motors, 0..0xFFFF each (docs/joycon.md says how the game's rumble maps onto them).
struct MotorIntensities {
  uint16_t low = 0;
  uint16_t high = 0;
  bool operator==(const MotorIntensities&) const = default;
};

class JoyconDevice {
 public:
  virtual ~JoyconDevice() = default;
  virtual bool IsLeft() const = 0;
  // ButtonBit mask of every button that went down since the previous call, each reported once, also when it
  // was already released again.
  virtual uint32_t TakePressed() = 0;
  virtual Acceleration Accelerometer() const = 0;
  // Starts the motors at once; they stop by themselves after DURATION_MS.
  virtual void Rumble(MotorIntensities motors, uint32_t durationMs) = 0;
  // Stops the motors and the reading and lets the hardware go; the device then reports nothing.
  virtual void Close() = 0;
};

}  // namespace mox
