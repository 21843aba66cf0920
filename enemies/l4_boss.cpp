#include "enemies/l4_boss.h"

#include "enemies/boss_support.h"
#include "enemies/enemy_reports.h"
#include "enemies/l4_boss_bullet_check.h"
#include "enemies/l4_boss_player_check.h"
#include "enemies/l4_boss_wall_check.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"

namespace {
// A shot within this of the last counted one glances off; the last shot must wait a little longer.
constexpr float kImmune = 0.05f;
constexpr float kDefeatWait = 0.07f;
constexpr mox::Vec2 kExplosionAt{0, 1};
constexpr mox::Vec2 kWreckAt{0, 1.2f};
constexpr float kRising = 0.5f;  // units per second upwards
}  // namespace

void L4Boss::ResetShared() {
  BOSSbreak = false;
}

void L4Boss::Start() {
  auto& e = GetEntity();
  rb = e.Component<mox::RigidBody>();
  rigidbody2D = rb;
  anim = e.Component<mox::Animator>();
  groundMask_ = boss_support::MaskOf(GetEngine(), groundLayer);
  boss_support::ToBar(EneUI, "SetUIdata", life);
}

void L4Boss::Update() {
  auto& engine = GetEngine();
  auto& e = GetEntity();
  time += engine.GetTime().deltaTime;
  isGrounded = boss_support::Grounded(engine, e, groundMask_);
  if (isGrounded) {
    boss_support::Flag(e, "Jump", false);
    boss_support::Flag(e, "BackJump", false);
    if (auto* player = Player.Get()) {
      const mox::Vec2 s = e.LocalScale();
      e.SetLocalScale({player->Position().x <= e.Position().x ? -1.0f : 1.0f, s.y});
    }
    Back = false;
  }
  if (L4BossPlayerCheck::Player && !L4BossWallCheck::Wall && isGrounded) Leap("Jump");
  if ((L4BossBulletCheck::Bullet || L4BossBulletCheck::Bullet2) && !L4BossWallCheck::Wall && isGrounded &&
      Leap("BackJump"))
    Back = true;
}

bool L4Boss::Leap(const char* flag) {
  isGrounded = false;
  // A frame without a physics step still finds the boss on the ground, and one that bounces off the
  // character's head is on its way up already; a push there would add to the other and throw it over the
  // arena's walls.
  if (leapPending_ || (rb && rb->Velocity().y > kRising)) return false;
  leapPending_ = true;
  boss_support::Flag(GetEntity(), flag, true);
  if (rb) rb->AddForce({0, jumpPower}, mox::ForceMode::Force);
  return true;
}

void L4Boss::FixedUpdate() {
  leapPending_ = false;
  if (!rb) return;
  const float run = GetEntity().LocalScale().x * speed;
  rb->SetVelocity({Back ? -run : run, rb->Velocity().y});
}

void L4Boss::OnCollisionEnter(const mox::Contact& contact) {
  auto& e = GetEntity();
  if (contact.CompareTag("Wall")) {
    if (isGrounded) {
      enemy_reports::TurnAbout(e);
    } else if (Back) {
      boss_support::Flag(e, "Jump", true);
      boss_support::Flag(e, "BackJump", false);
      if (rb) rb->AddForce({-jumpPower, 0}, mox::ForceMode::Force);
    }
  }
  if (contact.CompareTag("Player")) enemy_reports::LifeDown(GetEngine(), lifeScript, attackPoint);
}

void L4Boss::OnTriggerEnter(const mox::Contact& contact) {
  if (!contact.CompareTag("Bullet") || L4BossBulletCheck::Bullet) return;
  if (life <= 1 && !a && time > kDefeatWait) {
    Defeated();
  } else if (time > kImmune) {
    --life;
    boss_support::SpawnAt(GetEngine(), explosion2, GetEntity(), kExplosionAt);
    boss_support::Trigger(GetEntity(), "Hit");
    time = 0;
    boss_support::ToBar(EneUI, "SendUIdata", life);
  }
}

void L4Boss::Defeated() {
  auto& engine = GetEngine();
  auto& e = GetEntity();
  life = 0;
  boss_support::ToBar(EneUI, "SendUIdata", 0);
  enemy_reports::ScoreUp(engine, Score, scorePoint);
  engine.Destroy(e);
  BOSSbreak = true;
  boss_support::SpawnAt(engine, explosion, e, kExplosionAt);
  boss_support::SpawnAt(engine, Break, e, kWreckAt);
  a = true;
}
