// EnemyBoss3Script: counter-shots, the semi-boss's silent bar, the defeat and its pulse.
#include "enemies/enemy_boss3_script.h"

#include <gtest/gtest.h>

#include "enemies/boss_fixture.h"
#include "platform/ui/ui_rect.h"

namespace {

using boss_test::BossFixture;

std::string Boss3(const std::string& fields) {
  return R"(, {"template": "Boss3", "name": "Boss", "position": [0, 2],
     "fields": {"EnemyBoss3Script": {"EneUI": "Bar", "Score": "Score", )" +
         fields + "}}}";
}

struct Boss3Fixture : BossFixture {
  // A shot into the boss; returns the counter-shots it drew.
  int ShootBoss() {
    Shoot(Find("Boss")->Position());
    game->RunSeconds(0.05);
    const int counters = Count("CounterShot");
    game->RunSeconds(0.6);  // the counter-shot is gone in 0.5 s
    return counters;
  }
  float BarWidth() { return Find("Bar")->Component<mox::UiRect>()->Size().x; }
};

TEST_F(Boss3Fixture, BossWithFiveLivesFiresFourCounterShotsAndNoneOnTheDefeat) {
  Load(Boss3(R"("life": 5, "scorePoint": 700)"));
  game->RunFrames(1);
  int counters = 0;
  for (int i = 0; i < 4; ++i) counters += ShootBoss();
  EXPECT_EQ(counters, 4);
  EXPECT_FLOAT_EQ(BarWidth(), 20);
  Shoot(Find("Boss")->Position());
  ASSERT_TRUE(game->RunUntil([] { return EnemyBoss3Script::BOSSbreak; }, 0.3));
  EXPECT_EQ(Count("CounterShot"), 0);
  EXPECT_EQ(Find("Bar"), nullptr);
  ASSERT_NE(Find("Boss"), nullptr) << "still there while its flag is up";
  game->RunSeconds(0.15);
  EXPECT_FALSE(EnemyBoss3Script::BOSSbreak);
  EXPECT_EQ(Find("Boss"), nullptr);
  EXPECT_EQ(Count("UpScore"), 1);
  EXPECT_EQ(Score(), 700);
}

TEST_F(Boss3Fixture, SemiBossKeepsItsBarStillAndRaisesOnlyTheSemiBossFlag) {
  Load(Boss3(R"("life": 3, "SEMIBOSS": true)"));
  game->RunFrames(1);
  ShootBoss();
  ShootBoss();
  EXPECT_FLOAT_EQ(BarWidth(), 60) << "wounds are not reported";
  Shoot(Find("Boss")->Position());
  ASSERT_TRUE(game->RunUntil([] { return EnemyBoss3Script::SEMIBOSSbreak; }, 0.3));
  EXPECT_FALSE(EnemyBoss3Script::BOSSbreak);
  EXPECT_NE(Find("Bar"), nullptr);
}

TEST_F(Boss3Fixture, ShotInTheLastTenthOfASecondDoesNotBeatItAgain) {
  Load(Boss3(R"("life": 1, "scorePoint": 700)"));
  game->RunFrames(1);
  Shoot(Find("Boss")->Position());
  ASSERT_TRUE(game->RunUntil([] { return EnemyBoss3Script::BOSSbreak; }, 0.3));
  Shoot(Find("Boss")->Position());
  ASSERT_TRUE(game->RunUntil([&] { return Find("Boss") == nullptr; }, 0.3));
  EXPECT_EQ(Score(), 700);
  EXPECT_EQ(Count("BossExplosion"), 1);
}

}  // namespace
