// L5Boss本体 and L5bullet: the break's twelve explosions, immunity while breaking, the bullets.
#include "enemies/l5_boss_body.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "enemies/boss_fixture.h"

namespace {

using boss_test::BossFixture;

constexpr const char* kLastBoss = R"(, {"template": "Boss5", "name": "Boss", "position": [0, 4],
     "fields": {"L5Boss本体": {"EneUI": "Bar", "Score": "Score", "lifeScript": "Hp", "life": 3}}},
    {"name": "Mox", "tag": "Player", "layer": "Player", "position": [-20, 0.5],
     "body": {"fixedRotation": true}, "colliders": [{"shape": "box", "size": [0.8, 1.4], "offset": [0, 0.7]}]})";

struct LastBossFixture : BossFixture {
  void ShootBoss() {
    Shoot(Find("Boss")->Position());
    game->RunSeconds(0.1);
  }
};

TEST_F(LastBossFixture, BreakSpawnsTwelveExplosionsWithinTwoUnitsOverTwoPointFourSeconds) {
  Load(kLastBoss);
  game->RunSeconds(0.1);
  const mox::Vec2 at = Find("Boss")->Position();
  ShootBoss();
  ShootBoss();
  Shoot(at);
  ASSERT_TRUE(game->RunUntil([] { return L5Boss本体::BOSSbreak; }, 0.3));
  const double broke = Now();
  EXPECT_EQ(Score(), 10000);
  std::set<mox::EntityId> seen;
  while (Find("Boss")) {
    for (auto* e : engine().AllEntities())
      if (e->Name() == "Explosion" && seen.insert(e->Id()).second) {
        EXPECT_LE(std::abs(e->Position().x - at.x), 2.0f);
        EXPECT_LE(std::abs(e->Position().y - at.y), 2.0f);
      }
    game->RunFrames(1);
    ASSERT_LT(Now() - broke, 3);
  }
  EXPECT_EQ(seen.size(), 12u);
  EXPECT_NEAR(Now() - broke, 2.4, 0.05);
  EXPECT_FALSE(L5Boss本体::BOSSbreak);
  EXPECT_EQ(Count("UpScore"), 1);
  EXPECT_EQ(Count("WhiteOut"), 1);
  EXPECT_EQ(Score(), 10000) << "scored once";
}

TEST_F(LastBossFixture, BreakingBossIgnoresShotsAndTheCharacter) {
  Load(kLastBoss);
  game->RunSeconds(0.1);
  ShootBoss();
  ShootBoss();
  ShootBoss();
  ASSERT_TRUE(L5Boss本体::BOSSbreak);
  ShootBoss();
  engine().Spawn("Shot", Find("Boss")->Position());
  Find("Mox")->SetPosition(Find("Boss")->Position());
  game->RunSeconds(0.5);
  EXPECT_EQ(Taken(), 0);
  EXPECT_EQ(Score(), 10000);
}

TEST_F(LastBossFixture, ShotsFourHundredthsApartCountOnce) {
  Load(kLastBoss);
  game->RunSeconds(0.1);
  Shoot(Find("Boss")->Position());
  game->RunSeconds(0.04, 0.01f);
  Shoot(Find("Boss")->Position());
  game->RunSeconds(0.05, 0.01f);
  EXPECT_EQ(Find("Boss")->Get<L5Boss本体>()->life, 2);
}

TEST_F(LastBossFixture, BulletHurtsTheCharacterAndEndsOnAnyContact) {
  struct Case {
    const char* tag;
    int taken;
  };
  for (const Case c : {Case{"Wall", 0}, Case{"Player", 20}}) {
    SCOPED_TRACE(c.tag);
    Load(std::string(R"(, {"name": "Target", "tag": ")") + c.tag + R"(", "layer": "Default",
         "position": [-4, 3], "colliders": [{"shape": "box", "size": [1, 3]}]})");
    engine().Spawn("Boss5Bullet", {0, 3});
    game->RunSeconds(1.5);
    EXPECT_EQ(Count("Boss5Bullet"), 0);
    EXPECT_EQ(Taken(), c.taken);
  }
}

}  // namespace
