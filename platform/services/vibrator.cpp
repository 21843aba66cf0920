#include "platform/services/vibrator.h"

#include <string>

namespace mox {

std::unique_ptr<Vibrator> Vibrator::ForThisPlatform(Log& log) {
  return std::make_unique<LogVibrator>(log);
}

void LogVibrator::Vibrate(int milliseconds) {
  log_.Info("vibrator: vibrate " + std::to_string(milliseconds) + " ms (no vibrator on this platform)");
}

void LogVibrator::VibrateDefault() {
  log_.Info("vibrator: default vibration (no vibrator on this platform)");
}

}  // namespace mox
