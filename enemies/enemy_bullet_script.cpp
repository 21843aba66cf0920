#include "enemies/enemy_bullet_script.h"

#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"

namespace {
constexpr float kLifeSeconds = 0.5f;
}  // namespace

void EnemyBulletScript::Start() {
  auto& e = GetEntity();
  GetEngine().Destroy(e, kLifeSeconds);
  if (auto* boss = GetEngine().FindWithTag("BOSS3")) boss3 = boss->Ref();
  // Without a boss the shot keeps its own facing.
  const float facing = boss3 ? boss3->LocalScale().x : e.LocalScale().x;
  if (auto* body = e.Component<mox::RigidBody>()) body->SetVelocity({-(facing * float(speed)), 0});
  e.SetLocalScale({facing, e.LocalScale().y});
}
