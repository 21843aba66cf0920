#include "enemies/l4_boss_landing_mark.h"

#include <algorithm>
#include <cmath>

#include "enemies/boss_support.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"

namespace {
// Casts start this far above the boss's feet, clear of the floor it skims.
constexpr float kBodyHeight = 1;
constexpr float kDeepest = 40;  // below the take-off, the floor is looked for no deeper than this
}  // namespace

void L4BossLandingMark::Start() {
  groundMask_ = boss_support::MaskOf(GetEngine(), groundLayer);
  wallMask_ = boss_support::MaskOf(GetEngine(), wallLayer);
  Show(false);
}

void L4BossLandingMark::Update() {
  auto& engine = GetEngine();
  mox::Entity* boss = GetEntity().Parent();
  auto* body = boss ? boss->Component<mox::RigidBody>() : nullptr;
  if (!body) return Show(false);
  if (boss_support::Grounded(engine, *boss, groundMask_)) {
    takeOffY_ = boss->Position().y;
    return Show(false);
  }
  const float gravity = engine.System<mox::PhysicsSystem>()->Settings().gravity.y * body->GravityScale();
  if (gravity >= 0) return Show(false);
  GetEntity().SetPosition(Landing(boss->Position(), body->Velocity(), gravity));
  Show(true);
}

mox::Vec2 L4BossLandingMark::Landing(mox::Vec2 at, mox::Vec2 velocity, float gravity) const {
  // The flight keeps its speed sideways, so it comes down where its arc meets the height it left from.
  const float drop = std::max(at.y - takeOffY_, 0.0f);
  const float fall = (velocity.y + std::sqrt(velocity.y * velocity.y - 2 * gravity * drop)) / -gravity;
  float x = at.x + velocity.x * fall;
  auto* physics = GetEngine().System<mox::PhysicsSystem>();
  const float side = velocity.x < 0 ? -1.0f : 1.0f;
  const mox::Vec2 from{at.x, at.y + kBodyHeight};
  // A wall stops it at the height it flies now or lower down, on its way back to the floor.
  for (const float height : {from.y, takeOffY_ + kBodyHeight}) {
    if (auto wall = physics->LineCast({at.x, height}, {x + side * halfWidth, height}, wallMask_))
      x = side > 0 ? std::min(x, wall->point.x - halfWidth) : std::max(x, wall->point.x + halfWidth);
  }
  float floor = takeOffY_;
  if (auto hit = physics->LineCast({x, from.y}, {x, takeOffY_ - kDeepest}, groundMask_)) floor = hit->point.y;
  return {x, floor};
}

bool L4BossLandingMark::Shown() const {
  const auto* sprite = GetEntity().Component<mox::SpriteRenderer>();
  return sprite && sprite->enabled;
}

void L4BossLandingMark::Show(bool shown) {
  if (auto* sprite = GetEntity().Component<mox::SpriteRenderer>()) sprite->enabled = shown;
}
