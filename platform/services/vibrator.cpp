#include "platform/services/vibrator.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/joycon/joycon_manager.h"

namespace mox {

namespace {

// A phone's motor has one pitch; on a Joy-Con, the centres of its two bands shake both motors alike.
constexpr float kJoyconLowHz = 160;
constexpr float kJoyconHighHz = 320;
constexpr float kAmplitude = 1;
constexpr uint16_t kPadMotor = 0xFFFF;

}  // namespace

// The PC build's vibrator.
Vibrator* FindVibrator(Engine& engine) {
  return engine.System<PcVibrator>();
}

void PcVibrator::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  bool shook = false;
  if (JoyconManager* joycons = JoyconManager::Instance(engine_))
    for (const auto& joycon : joycons->Joycons()) {
      joycon->SetRumble(kJoyconLowHz, kJoyconHighHz, kAmplitude, milliseconds);
      shook = true;
    }
  if (shook) return;
  if (Input* input = engine_.System<Input>();
      input && input->RumblePads(kPadMotor, kPadMotor, uint32_t(milliseconds)) > 0)
    return;
  engine_.GetLog().Info("vibrator: vibrate " + std::to_string(milliseconds) +
                        " ms (no vibrator, Joy-Con or game pad with motors here)");
}

void PcVibrator::VibrateDefault() {
  Vibrate(kDefaultVibrationMs);
}

void InstallVibrator(Engine& engine) {
  engine.AddSystem(std::make_unique<PcVibrator>(engine));
}

}  // namespace mox
