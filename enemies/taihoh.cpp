#include "enemies/taihoh.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "player/level_end_flags.h"

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

void taihoh::Update() {
  if (!_target)
    if (auto* p = GetEngine().FindWithTag("Player")) _target = p->Ref();
  if (LevelEndFlags::level5BossBreak) return;
  auto* target = _target.Get();
  if (!target) return;
  auto& e = GetEntity();
  const mox::Vec2 to = target->Position() - e.Position();
  kakudo = std::atan2(to.y, to.x) * kDegreesPerRadian;
  e.SetRotation(kakudo - 90);
}
