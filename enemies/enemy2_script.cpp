#include "enemies/enemy2_script.h"

#include "enemies/enemy_reports.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"

void Enemy2Script::ResetShared() {
  BOSSbreak = false;
}

void Enemy2Script::Start() {
  rb = GetEntity().Component<mox::RigidBody>();
  rigidbody2D = rb;
  BOSSbreak = false;
}

void Enemy2Script::FixedUpdate() {
  if (!_isRendered || !rb) return;
  rb->SetVelocity({GetEntity().LocalScale().x * float(speed), float(speedy)});
}

void Enemy2Script::OnCollisionEnter(const mox::Contact& contact) {
  if (contact.CompareTag("Wall") || contact.CompareTag("Enemy")) enemy_reports::TurnAbout(GetEntity());
  if (contact.CompareTag("Player")) enemy_reports::LifeDown(GetEngine(), lifeScript, attackPoint);
}

void Enemy2Script::OnTriggerEnter(const mox::Contact& contact) {
  if (contact.CompareTag("Bullet")) {
    if (life > 1) {
      if (upscore) Spawn(UpScore);
      --life;
      Spawn(explosion2);
    } else if (BOSS) {
      Dies(1, kBossAwards);
      BOSSbreak = true;
    } else {
      Dies(scorePoint, 1);
    }
  } else if (contact.CompareTag("train") && !BOSS) {
    Dies(scorePoint, 1);
  }
}

void Enemy2Script::OnWillRenderObject(mox::Entity& camera) {
  if (camera.CompareTag(MAIN_CAMERA_TAG_NAME)) _isRendered = true;
}

void Enemy2Script::Dies(int points, int awards) {
  for (int i = 0; i < awards; ++i) enemy_reports::ScoreUp(GetEngine(), Score, points);
  if (upscore) Spawn(UpScore);
  GetEngine().Destroy(GetEntity());
  Spawn(explosion);
}

void Enemy2Script::Spawn(const mox::TemplateRef& what) {
  auto& e = GetEntity();
  GetEngine().Spawn(what, e.Position(), e.Rotation());
}
