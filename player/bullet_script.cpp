#include "player/bullet_script.h"

#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"
#include "player/player.h"

namespace {
constexpr float kLift = 27;
constexpr float kRiseShare = 1.2f;
constexpr float kLifeSeconds = 2;
constexpr float kGravityScale = 13.5f;
}  // namespace

void BulletScript::Start() {
  if (auto* p = GetEngine().FindWithTag("Player")) player = p->Ref();
  auto& e = GetEntity();
  const mox::Vec2 playerScale = player ? player->LocalScale() : mox::Vec2{-1, 1};
  // Scale x is -1 when facing right, so from a standstill this gives 0 - (-1 * 11) = 11.
  const float vx = Player::YOKOBULLET - playerScale.x * float(speed);
  // A fall takes nothing away: at -5 the launch is 27, while rising at 10 gives 10 * 1.2 + 27 =
  // 39.
  const float vy = Player::TATEBULLET < 0 ? kLift * playerScale.y
                                          : (Player::TATEBULLET * kRiseShare + kLift) * playerScale.y;
  if (auto* body = e.Component<mox::RigidBody>()) body->SetVelocity({vx, vy});
  e.SetLocalScale({playerScale.x, e.LocalScale().y});
  GetEngine().Destroy(e, kLifeSeconds);
}

void BulletScript::OnTriggerEnter(const mox::Contact& contact) {
  auto& e = GetEntity();
  if (contact.CompareTag("Enemy")) {
    GetEngine().Destroy(e);
  } else if (contact.CompareTag("antiGravity")) {
    // Across two overlapping zones the count runs 1, 2, 1, 0, so leaving one keeps gravity
    // reversed.
    if (++触れている反重力の数 == 1) {
      反重力 = true;
      if (auto* body = e.Component<mox::RigidBody>()) body->SetGravityScale(-kGravityScale);
      e.SetLocalScale({e.LocalScale().x, -1});
    }
  }
}

void BulletScript::OnTriggerExit(const mox::Contact& contact) {
  if (!contact.CompareTag("antiGravity") || 触れている反重力の数 == 0) return;
  if (--触れている反重力の数 == 0) {
    auto& e = GetEntity();
    反重力 = false;
    if (auto* body = e.Component<mox::RigidBody>()) body->SetGravityScale(kGravityScale);
    e.SetLocalScale({e.LocalScale().x, 1});
  }
}
