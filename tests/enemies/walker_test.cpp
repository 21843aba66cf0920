// Enemy1Script and Enemy2Script: sleeping until seen, wounds and deaths, bosses and semi-bosses, trains.
#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "enemies/enemy1_script.h"
#include "enemies/enemy2_script.h"
#include "harness/test_game.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/ui_rect.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

// Records the life taken, as the life gauge will.
class LifeProbe : public mox::Behaviour {
 public:
  int taken = 0;
  void LifeDown(int power) { taken += power; }
};

// A floor from x = -30 to 70 under a camera that sees x = -14 to 14, the score display, a life gauge
// named "Hp" and a boss life bar. EXTRA adds entities.
std::string Scene(const std::string& extra) {
  return R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 5], "camera": {"orthographicSize": 7.9}},
    {"name": "Ground", "layer": "Ground", "position": [-30, 0], "tiles": {"rows": [")" +
         std::string(100, '#') + R"("], "cells": {"#": {}}}},
    {"name": "Score", "text": {"text": ""}, "behaviours": [{"type": "ScoreScript"}]},
    {"name": "Hp", "behaviours": [{"type": "LifeProbe"}]},
    {"name": "BarFrame", "rect": {"size": [214, 100]}},
    {"name": "BarCaption", "rect": {"size": [200, 30]}},
    {"name": "Bar", "rect": {"size": [200, 87]},
     "behaviours": [{"type": "EnemyHpUI", "fields": {"back": "BarFrame", "text": "BarCaption"}}]})" +
         extra + "]}";
}

// A walker of KIND at X standing on the floor, with FIELDS.
std::string Walker(const std::string& name, float x, const std::string& fields = "",
                   const std::string& kind = "Enemy1Script") {
  return R"(, {"name": ")" + name + R"(", "tag": "Enemy", "layer": "Enemy", "position": [)" +
         std::to_string(x) +
         R"(, 1.01], "body": {"fixedRotation": true, "gravityScale": 2.5},
     "colliders": [{"shape": "box", "size": [0.9, 0.9], "offset": [0, 0.45], "friction": 0}],
     "behaviours": [{"type": ")" +
         kind + R"(", "fields": {"explosion": "Burst", "explosion2": "Wound")" +
         (kind == "Enemy1Script" ? R"(, "EneUI": "Bar")" : "") + (fields.empty() ? "" : ", " + fields) +
         "}}]}";
}

struct WalkerFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;
  void SetUp() override {
    CopyGameData(data);
    data.Write("templates/Burst.json", R"({"name": "Burst"})");
    data.Write("templates/Wound.json", R"({"name": "Wound"})");
    mox::testing::TestGameOptions o;
    o.gameData = data.path();
    o.registerExtra = [](mox::BehaviourRegistry& r) {
      r.Add<LifeProbe>("LifeProbe").Method("LifeDown", &LifeProbe::LifeDown);
    };
    game = std::make_unique<TestGame>(o);
  }
  void Load(const std::string& extra, int mode = 0) {
    game->store().SetInt(save_keys::kLevel, mode);
    game->log().StartCapture();
    ASSERT_TRUE(game->LoadSceneJson(Scene(extra), "L12")) << ::testing::PrintToString(game->log().Captured());
    game->RunSeconds(0.2);
  }
  mox::Engine& engine() { return game->engine(); }
  mox::Entity* Find(const char* name) { return engine().Find(name); }
  int Count(const char* name) {
    int n = 0;
    for (auto* e : engine().AllEntities())
      if (e->Name() == name && !e->IsDestroyed()) ++n;
    return n;
  }
  int Score() { return game->store().GetInt(save_keys::kScore, 0); }
  // One of the character's shots thrown into the entity NAME.
  void Shoot(const char* name) {
    engine().Spawn("Shot", Find(name)->Position() + mox::Vec2{0, 0.45f});
    game->RunSeconds(0.1);
  }
  int Taken() { return Find("Hp")->Get<LifeProbe>()->taken; }
};

TEST_F(WalkerFixture, AsleepWalkerNeitherMovesNorDiesToShotsButATrainKillsIt) {
  Load(Walker("Far", 40) + R"(, {"name": "Train", "tag": "train", "layer": "Zone", "position": [50, 1.5],
       "body": {"type": "kinematic", "velocity": [-6, 0]},
       "colliders": [{"shape": "box", "size": [4, 2], "trigger": true}]})");
  game->RunSeconds(0.5);
  EXPECT_NEAR(Find("Far")->Position().x, 40, 0.01) << "not yet seen: it sleeps";
  Shoot("Far");
  ASSERT_NE(Find("Far"), nullptr);
  EXPECT_EQ(Find("Far")->Get<Enemy1Script>()->life, 1) << "an unseen walker takes no wounds";
  EXPECT_EQ(Count("Wound"), 0);
  ASSERT_TRUE(game->RunUntil([&] { return Find("Far") == nullptr; }, 3)) << "the train kills it asleep";
  EXPECT_EQ(Score(), 200);
  EXPECT_EQ(Count("Burst"), 1);
}

TEST_F(WalkerFixture, SeenWalkerWalksLeftAndTurnsAtWalls) {
  Load(Walker("Near", 3) + R"(, {"name": "Marker", "tag": "Wall", "layer": "Default", "position": [0, 1.5],
       "colliders": [{"shape": "box", "size": [0.5, 1]}]})");
  const float x0 = Find("Near")->Position().x;
  game->RunSeconds(0.5);
  EXPECT_NEAR(Find("Near")->Position().x, x0 - 1, 0.1) << "2 units per second to the left";
  game->RunSeconds(1.5);
  EXPECT_EQ(Find("Near")->LocalScale().x, -1) << "turned at the wall";
  EXPECT_GT(Find("Near")->Get<Enemy1Script>()->rb->Velocity().x, 1.9f);
}

TEST_F(WalkerFixture, WalkerWithThreeLivesNeedsThreeShots) {
  Load(Walker("Tough", 3, R"("life": 3)"));
  Shoot("Tough");
  Shoot("Tough");
  ASSERT_NE(Find("Tough"), nullptr);
  EXPECT_EQ(Count("Wound"), 2);
  EXPECT_EQ(Score(), 0);
  Shoot("Tough");
  EXPECT_EQ(Find("Tough"), nullptr);
  EXPECT_EQ(Count("Burst"), 1);
  EXPECT_EQ(Score(), 200);
}

TEST_F(WalkerFixture, BeatenBossRemovesItsBarAndItsFlagKeepsOtherWalkersFromDying) {
  Load(Walker("Boss", 3, R"("BOSS": true, "scorePoint": 5000)") + Walker("Other", -3, R"("life": 2)"));
  EXPECT_FLOAT_EQ(Find("Bar")->Component<mox::UiRect>()->Size().x, 20) << "the boss announced life 1";
  Shoot("Boss");
  EXPECT_EQ(Find("Boss"), nullptr);
  EXPECT_TRUE(Enemy1Script::BOSSbreak);
  EXPECT_EQ(Score(), 5000) << "scored once";
  for (const char* gone : {"Bar", "BarFrame", "BarCaption"}) EXPECT_EQ(Find(gone), nullptr) << gone;
  Shoot("Other");
  Shoot("Other");
  Shoot("Other");
  ASSERT_NE(Find("Other"), nullptr) << "while the flag is up shots only wound";
  EXPECT_EQ(Find("Other")->Get<Enemy1Script>()->life, -1);
  EXPECT_EQ(Score(), 5000);
  // A walker that starts lowers the flag; the wounded walker can die again.
  engine().Spawn("Burst", {0, 0})->AddBehaviour("Enemy1Script");
  game->RunFrames(2);
  EXPECT_FALSE(Enemy1Script::BOSSbreak);
  Shoot("Other");
  EXPECT_EQ(Find("Other"), nullptr);
  EXPECT_EQ(Score(), 5200);
}

TEST_F(WalkerFixture, SemiBossScoresTwiceAndFinishesAFractionOfASecondLater) {
  Load(Walker("Semi", 3, R"("SEMIBOSS": true, "scorePoint": 1000)"));
  engine().Spawn("Shot", Find("Semi")->Position() + mox::Vec2{0, 0.45f});
  ASSERT_TRUE(game->RunUntil([&] { return Enemy1Script::SEMIBOSSbreak; }, 0.5));
  const double broke = engine().GetTime().time;
  EXPECT_EQ(Score(), 1000);
  ASSERT_NE(Find("Semi"), nullptr) << "still there while it finishes";
  ASSERT_TRUE(game->RunUntil([&] { return Find("Semi") == nullptr; }, 0.5));
  EXPECT_NEAR(engine().GetTime().time - broke, 0.05, 0.02);
  EXPECT_EQ(Score(), 2000) << "scored again as it finished";
  EXPECT_FALSE(Enemy1Script::SEMIBOSSbreak);
  EXPECT_EQ(Count("Burst"), 1);
}

TEST_F(WalkerFixture, SemiBossRunOverByATrainRaisesNoFlag) {
  Load(Walker("Semi", 3, R"("SEMIBOSS": true)") + R"(, {"name": "Train", "tag": "train", "layer": "Zone",
       "position": [8, 1.5], "body": {"type": "kinematic", "velocity": [-8, 0]},
       "colliders": [{"shape": "box", "size": [4, 2], "trigger": true}]})");
  ASSERT_TRUE(game->RunUntil([&] { return Find("Semi") == nullptr; }, 2));
  EXPECT_FALSE(Enemy1Script::SEMIBOSSbreak);
  EXPECT_EQ(Score(), 200);
}

struct ContactCase {
  const char* name;
  const char* kind;
  const char* fields;
  int taken;
};

TEST_F(WalkerFixture, TouchingTheCharacterTakesItsAttackPointsExceptInEndlessRuns) {
  for (const ContactCase c : {ContactCase{"walker", "Enemy1Script", R"("attackPoint": 30)", 30},
                              ContactCase{"endless walker", "Enemy1Script", R"("Endless": true)", 0},
                              ContactCase{"flyer", "Enemy2Script", R"("speedy": 0)", 10}}) {
    SCOPED_TRACE(c.name);
    Load(Walker("Foe", 3, c.fields, c.kind) + R"(, {"name": "Mox", "tag": "Player", "layer": "Player",
         "position": [0, 1.01], "body": {"fixedRotation": true, "gravityScale": 2.5},
         "colliders": [{"shape": "box", "size": [0.8, 1.4], "offset": [0, 0.7]}]})");
    game->RunSeconds(1.5);
    EXPECT_EQ(Taken(), c.taken);
  }
}

TEST_F(WalkerFixture, FlyerKeepsItsOwnVelocityAndDiesToShotsUnseen) {
  Load(R"(, {"template": "Flyer", "name": "Flyer", "position": [5, 4],
             "fields": {"Enemy2Script": {"speed": -3, "speedy": 1}}})" +
       Walker("Unseen", 40, "", "Enemy2Script"));
  const mox::Vec2 from = Find("Flyer")->Position();
  game->RunSeconds(0.5);
  const mox::Vec2 moved = Find("Flyer")->Position() - from;
  EXPECT_NEAR(moved.x, -1.5, 0.05);
  EXPECT_NEAR(moved.y, 0.5, 0.05) << "it rises at its own speed";
  Shoot("Unseen");
  EXPECT_EQ(Find("Unseen"), nullptr);
  EXPECT_EQ(Score(), 200);
}

TEST_F(WalkerFixture, FlyingBossAwardsFiveThousandSinglePointsTimesTheMode) {
  Load(Walker("Boss", 3, R"("BOSS": true, "speedy": 0)", "Enemy2Script"), 1);
  Shoot("Boss");
  EXPECT_EQ(Find("Boss"), nullptr);
  EXPECT_TRUE(Enemy2Script::BOSSbreak);
  EXPECT_EQ(Score(), 25000) << "5000 × 1 point × 5 on NORMAL";
}

}  // namespace
