#include "platform/joycon/joycon_rumble.h"

#include <gtest/gtest.h>

namespace mox {
namespace {

TEST(JoyconRumble, FrequenciesShareTheAmplitudeBetweenTheMotors) {
  const struct {
    double low, high, amplitude;
    MotorIntensities motors;
  } cases[] = {
      // The game's own rumbles: landing, jump, shot, enemy contact.
      {100, 200, 0.5, {32768, 10549}},
      {300, 500, 0.6, {3661, 39321}},
      {200, 300, 0.4, {17775, 23773}},
      {50, 200, 0.6, {39321, 12659}},
      // The band centres are all of one motor; half-way between (on a log scale) is half of each.
      {160, 320, 1, {65535, 65535}},
      {0, 0, 1, {65535, 0}},
      {1000, 1000, 0.5, {0, 32768}},
      {226.27417, 226.27417, 1, {32767, 32768}},
      // The amplitude is clamped; the order of the two frequencies does not matter.
      {100, 200, 2, {65535, 21098}},
      {100, 200, -1, {0, 0}},
      {500, 100, 0.5, {32768, 32768}},
      {100, 500, 0.5, {32768, 32768}},
  };
  for (auto& c : cases) {
    const MotorIntensities m = RumbleToMotors(c.low, c.high, c.amplitude);
    EXPECT_EQ(m.low, c.motors.low) << c.low << " " << c.high << " " << c.amplitude;
    EXPECT_EQ(m.high, c.motors.high) << c.low << " " << c.high << " " << c.amplitude;
  }
}

}  // namespace
}  // namespace mox
