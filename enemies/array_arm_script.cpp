#include "enemies/array_arm_script.h"

#include <cmath>

#include "enemies/arrai_hontai_script.h"
#include "enemies/boss_support.h"
#include "platform/engine/engine.h"

namespace {
// Per frame the thrust grows by 100/92 (a hand) or 100/95; past these it has left the arena.
constexpr float kThrustDivisor = 200;
constexpr float kHandShrink = 92;
constexpr float kSideShrink = 95;
constexpr float kHandReach = 500;
constexpr float kSideReach = 1000;
constexpr float kShotArmGone = 3;
constexpr float kTouchArmGone = 2;
}  // namespace

void ArrayArmScript::ResetShared() {
  Damage = 0;
  Attack = 0;
}

void ArrayArmScript::Setup() {
  y = x;
  Damage = 0;
  Attack = 0;
}

void ArrayArmScript::Update() {
  auto& e = GetEntity();
  auto& engine = GetEngine();
  const mox::Vec2 axis = Hand ? mox::Vec2{0, 1} : mox::Vec2{1, 0};
  if (BYE) {
    e.SetPosition(e.Position() + axis * (Hand ? x + 1 : x));
  } else {
    e.SetPosition(e.Position() + axis * (y / kThrustDivisor));
    y = y * 100 / (Hand ? kHandShrink : kSideShrink);
    if (std::abs(y) > (Hand ? kHandReach : kSideReach)) {
      y = 0;
      engine.Destroy(e);
    }
  }
  if (ArraiHontaiScript::BOSSbreak || ArraiHontaiScript::SEMIBOSSbreak) engine.Destroy(e);
}

void ArrayArmScript::OnTriggerEnter(const mox::Contact& contact) {
  if (!contact.CompareTag("Bullet")) return;
  auto& engine = GetEngine();
  BYE = true;
  boss_support::SpawnAt(engine, explosion, GetEntity());
  ++Damage;
  engine.Destroy(GetEntity(), kShotArmGone);
}

void ArrayArmScript::OnCollisionEnter(const mox::Contact& contact) {
  if (!contact.CompareTag("Player")) return;
  ++Attack;
  GetEngine().Destroy(GetEntity(), kTouchArmGone);
}
