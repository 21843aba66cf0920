#include "enemies/l5_bullet.h"

#include "core/hud_names.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"

void L5bullet::Start() {
  auto& e = GetEntity();
  const mox::Vec2 right = mox::Rotate({1, 0}, e.Rotation());
  if (auto* body = e.Component<mox::RigidBody>()) body->SetVelocity(right * -float(speed));
  // Also before the first step: a shot fired point-blank may touch the character before its first frame.
  Update();
}

void L5bullet::Update() {
  if (!life)
    if (auto* gauge = GetEngine().Find(hud_names::kLifeGauge)) life = gauge->Ref();
}

void L5bullet::OnCollisionEnter(const mox::Contact& contact) {
  auto& e = GetEntity();
  if (e.IsDestroyed()) return;
  if (contact.CompareTag("Player") || contact.CompareTag("Bullet"))
    if (mox::Entity* gauge = life.Get()) gauge->SendMessage("LifeDown", attackPoint);
  GetEngine().Destroy(e);
}
