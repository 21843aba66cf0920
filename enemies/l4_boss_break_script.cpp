#include "enemies/l4_boss_break_script.h"

#include "enemies/boss_support.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"

namespace {
constexpr float kRise = 15;
constexpr float kSparks = 3;
constexpr float kBurst = 5;
constexpr float kDragon = 8;
}  // namespace

void L4BossBreakScript::Start() {
  auto& engine = GetEngine();
  auto& e = GetEntity();
  anim = e.Component<mox::Animator>();
  groundMask_ = boss_support::MaskOf(engine, groundLayer);
  if (auto* boss = engine.FindWithTag("Enemy")) enemy = boss->Ref();
  const float facing = enemy ? enemy->LocalScale().x : e.LocalScale().x;
  if (auto* body = e.Component<mox::RigidBody>()) body->SetVelocity({-(facing * float(speed)), kRise});
  e.SetLocalScale({-facing, e.LocalScale().y});
}

void L4BossBreakScript::Update() {
  auto& e = GetEntity();
  isGrounded = boss_support::Grounded(GetEngine(), e, groundMask_);
  if (!isGrounded) return;
  boss_support::Trigger(e, "BR2");
  Invoke("BR3", kSparks);
  Invoke("BR4", kBurst);
  Invoke("BR5", kDragon);
}

void L4BossBreakScript::BR3() {
  boss_support::Trigger(GetEntity(), "BR3");
}

void L4BossBreakScript::BR4() {
  if (a) return;
  auto& engine = GetEngine();
  boss_support::SpawnAt(engine, explosion, GetEntity());
  boss_support::SpawnAt(engine, trueboss, GetEntity());
  boss_support::Trigger(GetEntity(), "BR4");
  a = true;
}

void L4BossBreakScript::BR5() {
  if (b) return;
  auto& engine = GetEngine();
  boss_support::SpawnAt(engine, OrangeDragon, GetEntity());
  boss_support::SpawnAt(engine, StageClearUI, GetEntity());
  engine.Destroy(GetEntity());
  b = true;
}

void L4BossBreakScript::TrueBoss() {
  boss_support::Flag(GetEntity(), "TBoss", true);
}
