#include "enemies/periodic_shooter.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "player/level_end_flags.h"

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

// The turn in the drawing plane of the rotation quaternion (x, y, z, w), in degrees.
float PlaneDegrees(float x, float y, float z, float w) {
  return std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z)) * kDegreesPerRadian;
}
}  // namespace

void 発射テスト::Start() {
  StartCoroutine(Fire());
}

mox::Task 発射テスト::Fire() {
  while (!LevelEndFlags::level5BossBreak) {
    auto& e = GetEntity();
    GetEngine().Spawn(bullet, e.Position(), e.Rotation() + PlaneDegrees(a, b, c, d));
    co_await mox::WaitSeconds(wait);
  }
}
