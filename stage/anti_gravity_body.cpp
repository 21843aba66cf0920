#include "stage/anti_gravity_body.h"

#include "platform/engine/entity.h"
#include "platform/physics/rigid_body.h"

void 反重力対応::OnTriggerEnter(const mox::Contact& contact) {
  if (!contact.CompareTag("antiGravity")) return;
  ++触れている反重力の数;
  if (反重力) return;
  反重力 = true;
  auto& e = GetEntity();
  if (auto* body = e.Component<mox::RigidBody>()) body->SetGravityScale(-gravity);
  e.SetLocalScale({e.LocalScale().x, -1});
}

void 反重力対応::OnTriggerExit(const mox::Contact& contact) {
  if (!contact.CompareTag("antiGravity") || !反重力) return;
  if (--触れている反重力の数 > 0) return;
  触れている反重力の数 = 0;
  反重力 = false;
  auto& e = GetEntity();
  if (auto* body = e.Component<mox::RigidBody>()) body->SetGravityScale(gravity);
  e.SetLocalScale({e.LocalScale().x, 1});
}
