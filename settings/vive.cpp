#include "settings/vive.h"

#include <string>

#include "settings/vibration.h"

namespace {

constexpr int kFirstBuzzMs = 500;
constexpr int kSlotMs = 16;
constexpr int kSlotsPerLevel = 30;
constexpr int kTop = 15;

}  // namespace

void vive::Start() {
  Vibration::Initialize(GetEngine());
  Vibration::Vibrate(GetEngine(), kFirstBuzzMs);
  StartCoroutine(VIVE());
}

mox::Task vive::VIVE() {
  int a = 0;
  bool rising = true;
  GetEngine().GetLog().Info("vibPOWER=" + std::to_string(a));
  for (int slot = 1;; ++slot) {
    Vibration::Vibrate(GetEngine(), a);
    // The motor runs for a of the slot's milliseconds and rests for the rest.
    co_await mox::WaitSeconds(float(kSlotMs) / 1000);
    if (slot % kSlotsPerLevel != 0) continue;
    if (a == 0) rising = true;
    if (a == kTop) rising = false;
    a += rising ? 1 : -1;
    GetEngine().GetLog().Info("vibPOWER=" + std::to_string(a));
  }
}
