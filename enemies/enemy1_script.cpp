#include "enemies/enemy1_script.h"

#include "core/call_stage1_script.h"
#include "enemies/enemy_reports.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"

namespace {
constexpr float kSemiBossFinish = 0.05f;
}  // namespace

void Enemy1Script::ResetShared() {
  BOSSbreak = false;
  SEMIBOSSbreak = false;
}

void Enemy1Script::Start() {
  rb = GetEntity().Component<mox::RigidBody>();
  rigidbody2D = rb;
  BOSSbreak = false;
  SEMIBOSSbreak = false;
  if (BOSS)
    if (auto* bar = EneUI.Get()) bar->SendMessage("SetUIdata", life);
  if (CallStage1Script::level == 0 && EasyDestroy) GetEngine().Destroy(GetEntity());
}

void Enemy1Script::FixedUpdate() {
  if (!_isRendered || !rb) return;
  rb->SetVelocity({GetEntity().LocalScale().x * float(speed), rb->Velocity().y});
}

void Enemy1Script::OnCollisionEnter(const mox::Contact& contact) {
  if (contact.CompareTag("Wall") || contact.CompareTag("Enemy")) enemy_reports::TurnAbout(GetEntity());
  if (contact.CompareTag("Player") && !Endless) enemy_reports::LifeDown(GetEngine(), lifeScript, attackPoint);
}

void Enemy1Script::OnTriggerEnter(const mox::Contact& contact) {
  if (contact.CompareTag("Bullet")) {
    if (!_isRendered) return;
    if (life > 1 || SEMIBOSSbreak || BOSSbreak)
      Wounded();
    else
      Killed();
  } else if (contact.CompareTag("train") && !BOSS) {
    if (upscore) Spawn(UpScore);
    if (!Endless) enemy_reports::ScoreUp(GetEngine(), Score, scorePoint);
    GetEngine().Destroy(GetEntity());
    Spawn(explosion);
  }
}

void Enemy1Script::OnWillRenderObject(mox::Entity& camera) {
  if (camera.CompareTag(MAIN_CAMERA_TAG_NAME)) _isRendered = true;
}

void Enemy1Script::Switchoff() {
  SEMIBOSSbreak = false;
  BOSSbreak = false;
  enemy_reports::ScoreUp(GetEngine(), Score, scorePoint);
  Spawn(explosion);
  GetEngine().Destroy(GetEntity());
}

void Enemy1Script::Wounded() {
  --life;
  Spawn(explosion2);
  if (BOSS)
    if (auto* bar = EneUI.Get()) bar->SendMessage("SendUIdata", life);
}

void Enemy1Script::Killed() {
  --life;
  auto& engine = GetEngine();
  if (BOSS) {
    if (!Endless) enemy_reports::ScoreUp(engine, Score, scorePoint);
    if (auto* bar = EneUI.Get()) bar->SendMessage("SendUIdata", life);
    engine.Destroy(GetEntity());
    Spawn(explosion);
    if (upscore) Spawn(UpScore);
    BOSSbreak = true;
  } else if (SEMIBOSS) {
    if (upscore) Spawn(UpScore);
    enemy_reports::ScoreUp(engine, Score, scorePoint);
    SEMIBOSSbreak = true;
    Invoke("Switchoff", kSemiBossFinish);
  } else {
    if (!Endless) enemy_reports::ScoreUp(engine, Score, scorePoint);
    Spawn(explosion);
    if (upscore) Spawn(UpScore);
    engine.Destroy(GetEntity());
  }
}

void Enemy1Script::Spawn(const mox::TemplateRef& what) {
  auto& e = GetEntity();
  GetEngine().Spawn(what, e.Position(), e.Rotation());
}
