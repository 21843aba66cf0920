#include "enemies/enemy1_script.h"

#include "core/call_stage1_script.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"
#include "player/life_script.h"

void Enemy1Script::ResetShared() {
  BOSSbreak = false;
  SEMIBOSSbreak = false;
}

void Enemy1Script::Start() {
  BOSSbreak = false;
  SEMIBOSSbreak = false;
  if (CallStage1Script::level == 0 && EasyDestroy) GetEngine().Destroy(GetEntity());
}

void Enemy1Script::OnWillRenderObject(mox::Entity& camera) {
  if (camera.CompareTag(MAIN_CAMERA_TAG_NAME)) _isRendered = true;
}

void Enemy1Script::FixedUpdate() {
  if (!_isRendered) return;
  auto& e = GetEntity();
  if (auto* body = e.Component<mox::RigidBody>())
    body->SetVelocity({e.LocalScale().x * float(speed), body->Velocity().y});
}

void Enemy1Script::OnCollisionEnter(const mox::Contact& contact) {
  auto& e = GetEntity();
  if (contact.CompareTag("Wall") || contact.CompareTag("Enemy"))
    e.SetLocalScale({-e.LocalScale().x, e.LocalScale().y});
  if (contact.CompareTag("Player") && !Endless)
    if (mox::Entity* keeper = lifeScript.Get())
      if (auto* life = keeper->Get<LifeScript>()) life->LifeDown(attackPoint);
}

void Enemy1Script::OnTriggerEnter(const mox::Contact& contact) {
  if (dead_) return;
  if (contact.CompareTag("Bullet") && _isRendered) {
    if (life > 1 || SEMIBOSSbreak || BOSSbreak) {
      --life;
      SpawnHere(explosion2);
      return;
    }
    --life;
  } else if (!contact.CompareTag("train")) {
    return;
  }
  dead_ = true;
  if (!Endless) SendScore();
  SpawnHere(explosion);
  if (upscore) SpawnHere(UpScore);
  GetEngine().Destroy(GetEntity());
}

void Enemy1Script::SpawnHere(const mox::TemplateRef& what) {
  GetEngine().Spawn(what, GetEntity().Position(), GetEntity().Rotation());
}

void Enemy1Script::SendScore() {
  if (mox::Entity* score = Score.Get()) score->SendMessage("ScoreUp", scorePoint);
}
