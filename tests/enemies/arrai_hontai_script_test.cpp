// ArraiHontaiScript and ArrayArmScript: counting arm hits and contacts, arm lifetimes, the break.
#include "enemies/arrai_hontai_script.h"

#include <gtest/gtest.h>

#include "enemies/array_arm_script.h"
#include "enemies/boss_fixture.h"
#include "platform/ui/ui_rect.h"

namespace {

using boss_test::BossFixture;

// The body at the origin, half in the floor, with FIELDS; a stand-in for the character (a plain body
// tagged "Player") stands at x = -20.
std::string Body(const std::string& fields = "") {
  return R"(, {"template": "ArmBoss", "name": "Boss", "position": [0, 0.5],
     "fields": {"ArraiHontaiScript": {"EneUI": "Bar", "Score": "Score", "lifeScript": "Hp")" +
         (fields.empty() ? "" : ", " + fields) + R"(}}},
    {"name": "Mox", "tag": "Player", "layer": "Player", "position": [-20, 0.5],
     "body": {"fixedRotation": true, "gravityScale": 2.5},
     "colliders": [{"shape": "box", "size": [0.8, 1.4], "offset": [0, 0.7]}]})";
}

struct ArmBossFixture : BossFixture {
  ArraiHontaiScript& boss() { return *Find("Boss")->Get<ArraiHontaiScript>(); }
  float BarWidth() { return Find("Bar")->Component<mox::UiRect>()->Size().x; }
  // A side arm spawned onto the character: a contact.
  void ArmOntoCharacter() {
    engine().Spawn("ArmBossSideArmLeft", Find("Mox")->Position() + mox::Vec2{0, 3});
    game->RunSeconds(0.1);
  }
};

TEST_F(ArmBossFixture, BreaksOnTheThirtiethFrameWithANewHitAndTwoHitsInOneFrameCountOnce) {
  Load(Body());
  game->RunFrames(1);
  EXPECT_FLOAT_EQ(BarWidth(), 600) << "announced 30";
  for (int frame = 1; frame < 30; ++frame) {
    ArrayArmScript::Damage += frame == 10 ? 2 : 1;
    game->RunFrames(1);
    ASSERT_EQ(boss().life, 30 - frame) << "frame " << frame;
    ASSERT_FALSE(ArraiHontaiScript::BOSSbreak);
  }
  EXPECT_FLOAT_EQ(BarWidth(), 20);
  ++ArrayArmScript::Damage;
  game->RunFrames(1);
  EXPECT_TRUE(ArraiHontaiScript::BOSSbreak) << "broken on the 30th frame with a new hit";
  EXPECT_EQ(boss().life, 0);
  EXPECT_EQ(Score(), 10000);
  EXPECT_EQ(Count("UpScore"), 1);
  EXPECT_EQ(Find("Bar"), nullptr) << "the bar went with the report of 0";
}

TEST_F(ArmBossFixture, TwoArmsShotInTheSameFrameCountOnce) {
  Load(Body());
  game->RunFrames(2);
  for (float x : {-10.0f, 10.0f}) {
    engine().Spawn("ArmBossHand", {x, 6});
    engine().Spawn("Shot", {x, 4});
  }
  game->RunSeconds(0.1);
  EXPECT_EQ(ArrayArmScript::Damage, 2);
  EXPECT_EQ(boss().life, 29);
}

TEST_F(ArmBossFixture, FirstArmContactOfEachFightIsForgivenAndLaterOnesCostTheAttackPoints) {
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    Load(Body());
    game->RunFrames(2);
    EXPECT_EQ(boss().life, 30) << "hits of an earlier fight are not this body's";
    ArmOntoCharacter();
    EXPECT_EQ(Taken(), 0) << "the first contact costs nothing";
    ArmOntoCharacter();
    EXPECT_EQ(Taken(), 80);
    ++ArrayArmScript::Damage;  // leave a hit behind for the next attempt
    game->RunFrames(1);
  }
  EXPECT_EQ(ArrayArmScript::Attack, 4) << "the counters run on across attempts";
}

TEST_F(ArmBossFixture, ThrustingArmsLeaveInTheirFiftySixthOrHundredFourthFrame) {
  struct Case {
    const char* arm;
    int frames;
  };
  for (const Case c : {Case{"ArmBossHand", 56}, Case{"ArmBossSideArmRight", 104}}) {
    SCOPED_TRACE(c.arm);
    Load("");
    engine().Spawn(c.arm, {0, 8});
    game->RunFrames(c.frames - 1);
    ASSERT_EQ(Count(c.arm), 1);
    game->RunFrames(1);
    EXPECT_EQ(Count(c.arm), 0);
  }
}

TEST_F(ArmBossFixture, AnAttackDrawnAsBothWideHandsComesThreeSecondsLaterFiveUnitsEitherSide) {
  Load(Body());
  game->RunFrames(1);
  boss().CancelInvoke();
  boss().HandCalled = true;
  boss().Invoke("CallArrayHand", 3);
  game->RunSeconds(2.9);
  EXPECT_EQ(Count("ArmBossHand"), 0);
  game->RunSeconds(0.2);
  std::vector<float> xs;
  for (auto* e : engine().AllEntities())
    if (e->Name() == "ArmBossHand") {
      xs.push_back(e->Position().x);
      EXPECT_NEAR(e->Position().y, 2.5, 0.3) << "2 above the body";
    }
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(std::min(xs[0], xs[1]), -5, 0.01);
  EXPECT_NEAR(std::max(xs[0], xs[1]), 5, 0.01);
}

TEST_F(ArmBossFixture, HitsAfterTheBreakReachNoBarAndTheBodyStillRisesAndGoes) {
  Load(Body(R"("life": 1)"));
  game->RunFrames(1);
  ++ArrayArmScript::Damage;
  game->RunFrames(1);
  ASSERT_TRUE(ArraiHontaiScript::BOSSbreak);
  const float y = Find("Boss")->Position().y;
  ++ArrayArmScript::Damage;
  game->RunFrames(2);
  EXPECT_EQ(boss().life, -1) << "a broken body still counts hits";
  EXPECT_GT(Find("Boss")->Position().y, y + 1.5) << "rising a unit a frame";
  game->RunSeconds(0.15);
  EXPECT_FALSE(ArraiHontaiScript::BOSSbreak) << "the flag is up for 0.1 s";
  game->RunSeconds(0.4);
  EXPECT_EQ(Find("Boss"), nullptr);
  EXPECT_EQ(Score(), 10000) << "scored once";
}

}  // namespace
