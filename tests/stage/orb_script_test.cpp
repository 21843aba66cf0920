#include "stage/orb_script.h"

#include <gtest/gtest.h>

#include "core/os.h"
#include "platform/render/sprite_renderer.h"
#include "player/player.h"
#include "stage/stage_scene.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;
using stage_test::StageScene;

constexpr double kFrame = 1.0 / 60;

struct OrbFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;
  void SetUp() override {
    CopyGameData(data, {"Level2", "L13", "L999"});
    game = std::make_unique<TestGame>(stage_test::StageOptions(data.path()));
  }
  mox::Engine& engine() { return game->engine(); }
  // The orb floats 4 units right of Mox; once the start freeze has passed, Mox is put into it, and the
  // run goes on until the orb is taken. Returns the time it was taken.
  double TakeOrb(const std::string& fields, const std::string& tag = "Player") {
    EXPECT_TRUE(game->LoadSceneJson(StageScene(R"({"template": "GoalOrb", "name": "Orb", "position": [4, 1.2],
      "fields": {"OrbScript": {"player": "Mox", "lifeScript": "Life")" +
                                               (fields.empty() ? "" : ", " + fields) + "}}}"),
                                    "L12"))
        << ::testing::PrintToString(game->log().Captured());
    game->RunSeconds(0.5);
    EXPECT_FALSE(OrbScript::touched);
    engine().Find("Mox")->SetTag(tag);
    engine().Find("Mox")->SetPosition({4, 0.5f});
    EXPECT_TRUE(game->RunUntil([] { return OrbScript::touched; }, 1));
    return engine().GetTime().time;
  }
  OrbScript& orb() { return *engine().Find("Orb")->Get<OrbScript>(); }
  Player& player() { return *engine().Find("Mox")->Get<Player>(); }
  int LifeGiven() { return engine().Find("Life")->Get<stage_test::LifeProbe>()->given; }
  // Runs until T seconds after TAKEN.
  void RunTo(double taken, double t) { game->RunSeconds(taken + t - engine().GetTime().time); }
  bool Shown(const char* cutIn) { return engine().Find(cutIn) != nullptr; }
};

TEST_F(OrbFixture, LeavingOrbRefillsVanishesShowsItsCutInAtOneAndAHalfAndLoadsAtEight) {
  const double taken = TakeOrb(R"("LEVELCLEAR": true, "NEXTscene": "Level2")");
  EXPECT_EQ(LifeGiven(), 1000);
  EXPECT_EQ(engine().Find("Orb")->Component<mox::SpriteRenderer>()->colour, (mox::Colour{1, 1, 1, 0}));
  game->RunFrames(2);
  EXPECT_TRUE(player().stop) << "the character stands still while the orb's act ends";
  RunTo(taken, 1.5 - 2 * kFrame);
  EXPECT_FALSE(Shown("ActCompleteCutIn"));
  RunTo(taken, 1.5 + 2 * kFrame);
  EXPECT_TRUE(Shown("ActCompleteCutIn"));
  RunTo(taken, 8 - 2 * kFrame);
  EXPECT_EQ(engine().ActiveScene(), "L12");
  EXPECT_TRUE(OrbScript::touched);
  RunTo(taken, 8 + 2 * kFrame);
  EXPECT_EQ(engine().ActiveScene(), "Level2");
  EXPECT_FALSE(OrbScript::touched);
}

TEST_F(OrbFixture, InSceneActChangeReleasesTheCameraAtSixAndOpensTheMusicWindowForATenth) {
  const double taken = TakeOrb(R"("sonicActChange": true, "ScrollYOKO": true, "YOKOlow": 40, "TATElow": 3)");
  player().YOKO = false;
  RunTo(taken, 6 - 2 * kFrame);
  EXPECT_TRUE(player().stop);
  EXPECT_FALSE(player().YOKO);
  EXPECT_FALSE(OrbScript::actcomp);
  EXPECT_FALSE(Shown("NextActCutIn"));
  RunTo(taken, 6 + 2 * kFrame);
  EXPECT_FALSE(player().stop) << "released into the next stretch";
  EXPECT_TRUE(player().YOKO);
  EXPECT_FALSE(player().TATE);
  EXPECT_EQ(player().YOKOlow, 40);
  EXPECT_EQ(player().TATElow, 3);
  EXPECT_TRUE(Shown("NextActCutIn"));
  EXPECT_TRUE(OrbScript::actcomp);
  EXPECT_FALSE(OrbScript::touched);
  EXPECT_TRUE(orb().Got);
  RunTo(taken, 6.1 + 2 * kFrame);
  EXPECT_FALSE(OrbScript::actcomp);
  EXPECT_EQ(engine().ActiveScene(), "L12");

  // A completed orb is not taken again.
  engine().Find("Mox")->SetPosition({-3, 0.5f});
  game->RunSeconds(0.2);
  engine().Find("Mox")->SetPosition({4, 0.5f});
  game->RunSeconds(0.2);
  EXPECT_FALSE(OrbScript::touched);
  EXPECT_EQ(LifeGiven(), 1000);
}

TEST_F(OrbFixture, PlainOrbOnlyEndsItsActAndLeavesTheCharacterAsItWas) {
  const double taken = TakeOrb("");
  RunTo(taken, 5.5 + 2 * kFrame);
  EXPECT_TRUE(OrbScript::actcomp);
  EXPECT_FALSE(OrbScript::touched);
  EXPECT_TRUE(orb().Got);
  RunTo(taken, 9);
  EXPECT_TRUE(player().stop);
  EXPECT_TRUE(OrbScript::actcomp);
  EXPECT_EQ(engine().ActiveScene(), "L12");
  EXPECT_FALSE(Shown("NextActCutIn"));
}

TEST_F(OrbFixture, BetaBuildLeavesForL999UnlessTheNextSceneIsLevel2) {
  for (const auto& [next, loaded] : {std::pair{"L13", "L999"}, std::pair{"Level2", "Level2"}}) {
    SCOPED_TRACE(next);
    game = std::make_unique<TestGame>(stage_test::StageOptions(data.path()));
    OS::Bet = true;
    const double taken = TakeOrb(std::string(R"("LEVELCLEAR": true, "NEXTscene": ")") + next + "\"");
    RunTo(taken, 8.1);
    EXPECT_EQ(engine().ActiveScene(), loaded);
  }
}

TEST_F(OrbFixture, EditorOrbKeepsTheLifeGaugeAndADamagedCharacterTakesOrbsToo) {
  TakeOrb(R"("Edit": true)", "PlayerDamage");
  EXPECT_EQ(LifeGiven(), 0);
}

TEST_F(OrbFixture, EveryOrbClearsBothFlagsWhenItStarts) {
  OrbScript::touched = true;
  OrbScript::actcomp = true;
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"template": "GoalOrb", "name": "Orb"}]})", "L13"));
  game->RunFrames(1);
  EXPECT_FALSE(OrbScript::touched);
  EXPECT_FALSE(OrbScript::actcomp);
}

}  // namespace
