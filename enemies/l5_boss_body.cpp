#include "enemies/l5_boss_body.h"

#include "enemies/boss_support.h"
#include "enemies/enemy_reports.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"

namespace {
constexpr float kImmune = 0.05f;
constexpr float kDefeatWait = 0.07f;
constexpr int kBreakExplosions = 12;
constexpr float kBreakStep = 0.2f;
constexpr float kBreakSpread = 2;
}  // namespace

void L5Boss本体::Start() {
  auto& e = GetEntity();
  rb = e.Component<mox::RigidBody>();
  rigidbody2D = rb;
  anim = e.Component<mox::Animator>();
  BOSSbreak = false;
  boss_support::ToBar(EneUI, "SetUIdata", life);
}

void L5Boss本体::Update() {
  time += GetEngine().GetTime().deltaTime;
}

void L5Boss本体::OnTriggerEnter(const mox::Contact& contact) {
  if (BOSSbreak) return;
  auto& engine = GetEngine();
  auto& e = GetEntity();
  if (contact.CompareTag("Bullet")) {
    if (life <= 1 && time > kDefeatWait) {
      life = 0;
      boss_support::ToBar(EneUI, "SendUIdata", 0);
      enemy_reports::ScoreUp(engine, Score, scorePoint);
      if (anim) anim->speed = 0;
      boss_support::Flag(e, "Breaked", true);
      StartCoroutine(Randomexp());
    } else if (time > kImmune) {
      --life;
      boss_support::SpawnAt(engine, explosionNormal, e);
      time = 0;
      boss_support::ToBar(EneUI, "SendUIdata", life);
    }
  } else if (contact.CompareTag("Player")) {
    enemy_reports::LifeDown(engine, lifeScript, attackPoint);
  }
}

mox::Task L5Boss本体::Randomexp() {
  BOSSbreak = true;
  auto& engine = GetEngine();
  auto& e = GetEntity();
  for (int countdown = kBreakExplosions; countdown > 0; --countdown) {
    randomX = engine.GetRandom().Range(-kBreakSpread, kBreakSpread);
    randomY = engine.GetRandom().Range(-kBreakSpread, kBreakSpread);
    boss_support::SpawnAt(engine, explosion2, e, {randomX, randomY});
    co_await mox::WaitSeconds(kBreakStep);
  }
  engine.Spawn(UpScore, e.Position());
  boss_support::SpawnAt(engine, whiteout, e);
  boss_support::SpawnAt(engine, explosion, e);
  BOSSbreak = false;
  engine.Destroy(e);
}

void L5Boss本体::Switchoff() {
  enemy_reports::ScoreUp(GetEngine(), Score, scorePoint);
}
