#include "platform/joycon/joycon_rumble.h"

#include <algorithm>
#include <cmath>

namespace mox {

namespace {

// 0 at or below the low band's centre, 1 at or above the high band's, logarithmic in between.
double HighShare(double frequency) {
  if (!(frequency > kRumbleLowBandHz)) return 0;
  return std::min(1.0,
                  std::log2(frequency / kRumbleLowBandHz) / std::log2(kRumbleHighBandHz / kRumbleLowBandHz));
}

uint16_t Intensity(double level) {
  return uint16_t(std::lround(std::clamp(level, 0.0, 1.0) * 0xFFFF));
}

}  // namespace

MotorIntensities RumbleToMotors(double lowFrequency, double highFrequency, double amplitude) {
  const double a = std::clamp(std::isnan(amplitude) ? 0.0 : amplitude, 0.0, 1.0);
  const double shareLow = HighShare(lowFrequency), shareHigh = HighShare(highFrequency);
  return {Intensity(a * std::max(1 - shareLow, 1 - shareHigh)), Intensity(a * std::max(shareLow, shareHigh))};
}

}  // namespace mox
