#include "settings/vibration.h"

#include "core/build_config.h"

void Vibration::Initialize(mox::Engine& engine) {
  vibrator = mox::FindVibrator(engine);
  if (!vibrator) engine.GetLog().Error("Vibration: this platform has no vibrator");
}

void Vibration::Vibrate(mox::Engine& engine, int milliseconds) {
  if (!vibrator) Initialize(engine);
  if (vibrator) vibrator->Vibrate(milliseconds);
}

void Vibration::Destruct() {
  vibrator = nullptr;
}

bool Vibration::isAndroid() {
  return build_config::kAndroid;
}
