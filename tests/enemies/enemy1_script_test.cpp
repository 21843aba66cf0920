#include "enemies/enemy1_script.h"

#include <gtest/gtest.h>

#include "core/call_stage1_script.h"
#include "harness/test_game.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/ui_rect.h"
#include "score/score_script.h"

namespace {

using mox::testing::TestGame;

// A floor, the camera at CAMERA_X, the score and life gauge, a wall at x = 2 and a walker at x = 6 with
// FIELDS, and EXTRA entities.
std::string World(float cameraX, const std::string& fields, const std::string& extra = "") {
  const std::string floor(60, '#');
  return R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [)" +
         std::to_string(cameraX) + R"(, 6], "camera": {"orthographicSize": 7.9}},
    {"name": "Ground", "layer": "Ground", "position": [-20, 0], "tiles": {"rows": [")" +
         floor + R"("], "cells": {"#": {}}}},
    {"name": "Score", "rect": {"size": [100, 40]}, "text": {"text": ""}, "behaviours": [{"type": "ScoreScript"}]},
    {"name": "Life", "rect": {"size": [500, 89]}, "behaviours": [{"type": "LifeScript"}]},
    {"name": "Wall", "tag": "Wall", "layer": "Default", "position": [2, 1.2],
     "colliders": [{"shape": "box", "size": [0.4, 1.4]}]},
    {"name": "Walker", "template": "Walker", "position": [6, 1],
     "fields": {"Enemy1Script": {"lifeScript": "Life", "Score": "Score")" +
         (fields.empty() ? "" : ", " + fields) + "}}}" + extra + "]}";
}

struct WalkerTemplateFixture : ::testing::Test {
  TestGame game;
  mox::Engine& engine() { return game.engine(); }
  void Load(const std::string& json) {
    game.log().StartCapture();
    ASSERT_TRUE(game.LoadSceneJson(json)) << ::testing::PrintToString(game.log().Captured());
    game.RunFrames(2, 0.02f);
  }
  mox::Entity* walker() { return engine().Find("Walker"); }
  float Gauge() { return engine().Find("Life")->Component<mox::UiRect>()->Size().x; }
};

TEST_F(WalkerTemplateFixture, SleepsUntilSeenThenWalksAndTurnsAtWalls) {
  Load(World(60, ""));
  game.RunSeconds(0.5, 0.02f);
  EXPECT_NEAR(walker()->Position().x, 6, 0.01f) << "asleep out of view";
  engine().Find("Main Camera")->SetPosition({6, 6});
  game.RunSeconds(0.5, 0.02f);
  EXPECT_LT(walker()->Position().x, 5.2f) << "walks left at 2 units/s";
  game.RunSeconds(2, 0.02f);
  EXPECT_EQ(walker()->LocalScale().x, -1) << "turned at the wall";
  EXPECT_NEAR(walker()->Component<mox::RigidBody>()->Velocity().x, 2, 0.01f);
}

// The character, standing in the walker's way.
const char* kCharacter = R"(, {"name": "Mox", "tag": "Player", "layer": "Player", "position": [4, 0.5],
    "body": {"gravityScale": 2.5, "fixedRotation": true},
    "colliders": [{"shape": "capsule", "offset": [0, 0.7], "size": [0.8, 1.4], "friction": 0}],
    "behaviours": [{"type": "Player", "fields": {"mainCamera": "Main Camera", "YOKO": false}}]})";

TEST_F(WalkerTemplateFixture, TouchingTheCharacterTakesItsAttackPowerExceptInAnEndlessSegment) {
  struct Case {
    const char* fields;
    float gauge;
  };
  for (const Case c :
       {Case{"\"attackPoint\": 40", 480}, Case{"\"attackPoint\": 40, \"Endless\": true", 500}}) {
    SCOPED_TRACE(c.fields);
    CallStage1Script::level = 0;
    Load(World(6, c.fields, kCharacter));
    game.RunSeconds(1.5, 0.02f);
    EXPECT_EQ(Gauge(), c.gauge) << "half of 40 on EASY, once: the hit character cannot be touched";
  }
}

TEST_F(WalkerTemplateFixture, ShotsWoundItAndTheLastLifeBurstsAndScores) {
  struct Case {
    int life;
    bool dies;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.life);
    Load(World(6, "\"life\": " + std::to_string(c.life)));
    const int before = ScoreScript::score;
    engine().Spawn("Shot", walker()->Position());
    game.RunFrames(2, 0.02f);
    EXPECT_EQ(walker() == nullptr, c.dies);
    EXPECT_EQ(ScoreScript::score > before, c.dies);
    EXPECT_NE(engine().Find(c.dies ? "Explosion" : "HitSpark"), nullptr);
  }
}

}  // namespace
