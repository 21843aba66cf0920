#include "enemies/arrai_hontai_script.h"

#include "enemies/array_arm_script.h"
#include "enemies/boss_support.h"
#include "enemies/enemy_reports.h"
#include "platform/engine/engine.h"

namespace {
constexpr float kAttackDelay = 3;
constexpr float kFlagTime = 0.1f;
constexpr float kGoneAfterBreak = 0.5f;
constexpr float kArmHeight = 2;
constexpr float kSideArmOffset = 7;
constexpr float kWideHandOffset = 5;
constexpr float kNarrowHandOffset = 3;
// The launchers by the attack drawn, and the tell each shows.
constexpr const char* kLaunchers[] = {"CallArrayh", "CallArrayhright", "CallArrayHand", "CallArrayHand2"};
constexpr const char* kTells[] = {"TellRight", "TellLeft", "TellHands", "TellHands"};
constexpr int kAttackKinds = 4;
}  // namespace

void ArraiHontaiScript::Start() {
  // The arm counters run for the whole process; taking them as they stand makes every attempt the same
  // fight, instead of one that starts a hit down and without its forgiven first touch.
  ArrayDamage = ArrayArmScript::Damage;
  PlayerDamage = ArrayArmScript::Attack;
  BOSSbreak = false;
  SEMIBOSSbreak = false;
  boss_support::ToBar(EneUI, "SetUIdata", life);
}

void ArraiHontaiScript::Update() {
  auto& e = GetEntity();
  auto& engine = GetEngine();
  e.SetPosition(e.Position() + mox::Vec2{0, float(x)});
  if (ArrayDamage < ArrayArmScript::Damage) TakeArmHit();
  if (PlayerDamage < ArrayArmScript::Attack) {
    if (NODEATH) enemy_reports::LifeDown(engine, lifeScript, attackPoint);
    NODEATH = true;
    PlayerDamage = ArrayArmScript::Attack;
  }
  if (!HandCalled) {
    const int r = engine.GetRandom().Range(0, kAttackKinds);
    HandCalled = true;
    boss_support::Trigger(e, kTells[r]);
    Invoke(kLaunchers[r], kAttackDelay);
  }
}

void ArraiHontaiScript::TakeArmHit() {
  if (life > 1 || x != 0) {
    --life;
    if (BOSS) boss_support::ToBar(EneUI, "SendUIdata", life);
    boss_support::Trigger(GetEntity(), "Hit");
  } else {
    Break();
  }
  ArrayDamage = ArrayArmScript::Damage;
}

void ArraiHontaiScript::Break() {
  auto& engine = GetEngine();
  auto& e = GetEntity();
  if (upscore) {
    boss_support::SpawnAt(engine, UpScore, e);
    upscore = false;
  }
  if (BOSS) {
    life = 0;
    boss_support::ToBar(EneUI, "SendUIdata", 0);
    BOSSbreak = true;
  } else {
    SEMIBOSSbreak = true;
  }
  Invoke("Switchoff", kFlagTime);
  x = 1;
  enemy_reports::ScoreUp(engine, Score, scorePoint);
  engine.Destroy(e, kGoneAfterBreak);
  boss_support::SpawnAt(engine, explosion, e);
  boss_support::Flag(e, "Broken", true);
}

void ArraiHontaiScript::Launch(const mox::TemplateRef& arm, float dx) {
  boss_support::SpawnAt(GetEngine(), arm, GetEntity(), {dx, kArmHeight});
}

void ArraiHontaiScript::CallArrayh() {
  Launch(Arrayh, kSideArmOffset);
  HandCalled = false;
}

void ArraiHontaiScript::CallArrayhright() {
  Launch(Arrayhright, -kSideArmOffset);
  HandCalled = false;
}

void ArraiHontaiScript::CallArrayHand() {
  Launch(Arrayhand, -kWideHandOffset);
  Launch(Arrayhand2, kWideHandOffset);
  HandCalled = false;
}

void ArraiHontaiScript::CallArrayHand2() {
  Launch(Arrayhand, -kNarrowHandOffset);
  Launch(Arrayhand2, kNarrowHandOffset);
  HandCalled = false;
}

void ArraiHontaiScript::Switchoff() {
  SEMIBOSSbreak = false;
  BOSSbreak = false;
}
