#include "enemies/enemy_boss3_script.h"

#include "enemies/boss_support.h"
#include "enemies/enemy_reports.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"

namespace {
constexpr float kFlagTime = 0.1f;
constexpr mox::Vec2 kVisor{0, 1.2f};
}  // namespace

void EnemyBoss3Script::Start() {
  rb = GetEntity().Component<mox::RigidBody>();
  rigidbody2D = rb;
  BOSSbreak = false;
  SEMIBOSSbreak = false;
  boss_support::ToBar(EneUI, "SetUIdata", life);
}

void EnemyBoss3Script::FixedUpdate() {
  if (rb) rb->SetVelocity({GetEntity().LocalScale().x * float(speed), rb->Velocity().y});
}

void EnemyBoss3Script::OnCollisionEnter(const mox::Contact& contact) {
  if (contact.CompareTag("Wall") || contact.CompareTag("Enemy")) enemy_reports::TurnAbout(GetEntity());
  if (contact.CompareTag("Player")) enemy_reports::LifeDown(GetEngine(), lifeScript, attackPoint);
}

void EnemyBoss3Script::OnTriggerEnter(const mox::Contact& contact) {
  if (!contact.CompareTag("Bullet") || defeated_) return;
  auto& engine = GetEngine();
  auto& e = GetEntity();
  if (life > 1) {
    boss_support::SpawnAt(engine, enemybullet, e, kVisor);
    boss_support::Trigger(e, "Shot");
    --life;
    if (!SEMIBOSS) boss_support::ToBar(EneUI, "SendUIdata", life);
    boss_support::SpawnAt(engine, explosion2, e);
  } else {
    Defeated();
  }
}

void EnemyBoss3Script::Defeated() {
  auto& engine = GetEngine();
  auto& e = GetEntity();
  defeated_ = true;
  enemy_reports::ScoreUp(engine, Score, scorePoint);
  life = 0;
  boss_support::SpawnAt(engine, explosion, e);
  if (SEMIBOSS) {
    SEMIBOSSbreak = true;
  } else {
    BOSSbreak = true;
    boss_support::ToBar(EneUI, "SendUIdata", 0);
  }
  boss_support::Flag(e, "Broken", true);
  Invoke("Switchoff", kFlagTime);
}

void EnemyBoss3Script::Switchoff() {
  auto& engine = GetEngine();
  if (upscore) boss_support::SpawnAt(engine, UpScore, GetEntity());
  SEMIBOSSbreak = false;
  BOSSbreak = false;
  engine.Destroy(GetEntity());
}
