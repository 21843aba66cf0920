// L4Boss with its sensors, L4BossBreakScript and OrangeDragonCall: shot windows, the defeat, the wreck's
// stages and the dragon's pulse.
#include "enemies/l4_boss.h"

#include <gtest/gtest.h>

#include "enemies/boss_fixture.h"
#include "enemies/l4_boss_break_script.h"
#include "enemies/l4_boss_bullet_check.h"
#include "enemies/orange_dragon_call.h"

namespace {

using boss_test::BossFixture;

std::string Runner(int life) {
  return R"(, {"template": "Boss4", "name": "Boss", "position": [0, 0.5],
     "fields": {"L4Boss": {"EneUI": "Bar", "Score": "Score", "life": )" +
         std::to_string(life) + "}}}";
}

struct RunnerFixture : BossFixture {
  L4Boss& boss() { return *Find("Boss")->Get<L4Boss>(); }
  // A shot straight into the boss's body, clear of its sensors.
  void ShootBody() { Shoot(Find("Boss")->Position() + mox::Vec2{0, 1}); }
  // Runs SECONDS in frames of one physics step each, so that a shot spawned between two frames meets the
  // boss in the next step, before the boss counts that frame's time.
  void Run(double seconds) { game->RunFrames(int(seconds / kStep + 0.5), kStep); }
  static constexpr float kStep = 0.02f;
};

TEST_F(RunnerFixture, ShotsFourHundredthsApartCountOnceAndSixHundredthsApartTwice) {
  struct Case {
    double gap;
    int counted;
  };
  for (const Case c : {Case{0.04, 1}, Case{0.06, 2}}) {
    SCOPED_TRACE(c.gap);
    Load(Runner(10));
    Run(0.2);
    ShootBody();
    Run(c.gap);
    ShootBody();
    Run(0.05);
    EXPECT_EQ(boss().life, 10 - c.counted);
  }
}

TEST_F(RunnerFixture, LastLifeFallsOnlyMoreThanSevenHundredthsAfterACountedShot) {
  Load(Runner(2));
  Run(0.2);
  ShootBody();
  Run(0.06);
  ShootBody();  // life 1 -> 0 through the wound: the bar is removed
  Run(0.02);
  ASSERT_EQ(boss().life, 0);
  EXPECT_EQ(Find("Bar"), nullptr);
  EXPECT_EQ(Count("Boss4Wreck"), 0) << "not beaten yet";
  Run(0.06);
  ShootBody();  // the defeat reports to the removed bar and carries on
  Run(0.05);
  EXPECT_EQ(Find("Boss"), nullptr);
  EXPECT_TRUE(L4Boss::BOSSbreak);
  EXPECT_EQ(Count("Boss4Wreck"), 1);
  EXPECT_EQ(Score(), 30000);
}

TEST_F(RunnerFixture, ShotWhileTheShotSensorIsUpGlancesOff) {
  Load(Runner(5));
  Run(0.2);
  L4BossBulletCheck::Bullet = true;
  ShootBody();
  Run(0.03);
  EXPECT_EQ(boss().life, 5);
}

TEST_F(RunnerFixture, WreckShowsTheTrueBossFiveSecondsAfterLandingAndTheDragonEightSecondsAfter) {
  Load(R"(, {"name": "Mox", "tag": "train", "position": [-8, 1], "scale": [-1, 1]})");
  engine().Spawn("Boss4Wreck", {0, 3});
  ASSERT_TRUE(game->RunUntil([&] { return Find("Boss4Wreck")->Get<L4BossBreakScript>()->isGrounded; }, 5));
  const double landed = Now();
  game->RunSeconds(4.95);
  EXPECT_EQ(Count("Boss4True"), 0);
  game->RunSeconds(0.1);
  EXPECT_EQ(Count("Boss4True"), 1);
  EXPECT_EQ(Count("BossExplosion"), 1);
  ASSERT_TRUE(game->RunUntil([] { return OrangeDragonCall::BOSSbreak; }, 4));
  EXPECT_NEAR(Now() - landed, 8, 0.05);
  EXPECT_EQ(Find("Boss4Wreck"), nullptr);
  EXPECT_EQ(Count("OrangeDragon"), 1);
  EXPECT_EQ(Count("LevelClearCutIn"), 1);
  EXPECT_EQ(Find("OrangeDragon")->LocalScale().x, -1) << "it faces as the train does";
  const double raised = Now();
  ASSERT_TRUE(game->RunUntil([] { return !OrangeDragonCall::BOSSbreak; }, 1));
  EXPECT_NEAR(Now() - raised, 0.1, 0.02);
  game->RunSeconds(1);
  EXPECT_EQ(Count("Boss4True"), 1) << "each stage runs once";
  EXPECT_EQ(Count("OrangeDragon"), 1);
}

TEST_F(RunnerFixture, RunnerChasingTheCharacterLeapsNoHigherThanOnePush) {
  Load(Runner(10) + R"(, {"name": "Mox", "tag": "Player", "layer": "Player", "position": [-6, 0.5],
       "body": {"fixedRotation": true, "gravityScale": 2.5},
       "colliders": [{"shape": "box", "size": [0.8, 1.4], "offset": [0, 0.7]}]})");
  boss().Player = Find("Mox")->Ref();
  float highest = 0;
  for (int frame = 0; frame < 600; ++frame) {
    game->RunFrames(1);
    if (!Find("Boss")) break;
    highest = std::max(highest, Find("Boss")->Position().y);
  }
  const float push = 750 * 0.02f;  // the template's jump power over one step, mass 1
  EXPECT_GT(highest, 2) << "it jumped";
  EXPECT_LT(highest, 0.5f + push * push / (2 * 9.81f * 2.5f) + 0.3f);
}

}  // namespace
