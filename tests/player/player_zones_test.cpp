#include <gtest/gtest.h>

#include <sstream>

#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/physics/rigid_body.h"
#include "player/bullet_script.h"
#include "player/player.h"

namespace {

using mox::testing::TestGame;

// A long floor (top at y = 0.5), the camera, the character at (2, 0.5) and EXTRA entities.
std::string World(const std::string& extra) {
  const std::string floor(120, '#');
  return R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [10, 6], "camera": {"orthographicSize": 7.9}},
    {"name": "Ground", "layer": "Ground", "position": [-20, 0], "tiles": {"rows": [")" +
         floor + R"("], "cells": {"#": {}}}},
    {"name": "Mox", "tag": "Player", "layer": "Player", "position": [2, 0.5],
     "body": {"gravityScale": 2.5, "fixedRotation": true},
     "colliders": [{"shape": "capsule", "offset": [0, 0.7], "size": [0.8, 1.4], "friction": 0},
                   {"shape": "box", "offset": [0, 0.15], "size": [0.6, 0.3]}],
     "behaviours": [{"type": "Player", "fields": {"mainCamera": "Main Camera", "YOKO": false,
                                                  "bullet": "Shot"}}]})" +
         extra + "]}";
}

// A trigger zone of TAG covering x from X0 to X1 and y from -1 to 8 (up to a ceiling at 7.5).
std::string Zone(const std::string& name, const std::string& tag, float x0, float x1) {
  return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": "Zone", "position": [)" +
         std::to_string((x0 + x1) / 2) + R"(, 3.5], "colliders": [{"shape": "box", "size": [)" +
         std::to_string(x1 - x0) + R"(, 9], "trigger": true}]})";
}

struct ZoneFixture : ::testing::Test {
  TestGame game;
  mox::Engine& engine() { return game.engine(); }
  void Load(const std::string& json) {
    game.log().StartCapture();
    ASSERT_TRUE(game.LoadSceneJson(json)) << ::testing::PrintToString(game.log().Captured());
    game.RunSeconds(0.5, 0.02f);
  }
  mox::Entity& mox() { return *engine().Find("Mox"); }
  Player& player() { return *mox().Get<Player>(); }
  mox::RigidBody& body() { return *mox().Component<mox::RigidBody>(); }
  // Puts the character at X (same height) and runs one step so that its overlaps change.
  void MoveTo(float x) {
    mox().SetPosition({x, mox().Position().y});
    game.RunFrames(1, 0.02f);
  }
  void Play(const std::string& text) {
    std::istringstream in(text);
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(in, "test", errors);
    ASSERT_TRUE(script);
    engine().System<mox::Input>()->Play(*script);
  }
};

TEST_F(ZoneFixture, EnteringWaterSetsTheJumpTimerSoTheFirstStrokeComesAFifthOfASecondLater) {
  Load(World(Zone("Pool", "water", 5, 15)));
  std::string taps;
  for (int i = 0; i < 20; ++i) taps += std::to_string(0.02 * i) + " tap Jump\n";
  Play(taps);
  MoveTo(8);
  ASSERT_TRUE(player().WATER);
  EXPECT_NEAR(player().jumpwaittime, -0.1f + 0.02f, 1e-4f) << "-0.1 at the entry, one frame since";
  EXPECT_EQ(body().Velocity().y <= 0, true);
  double strokeAt = -1;
  const double entered = engine().GetTime().time - 0.02;
  game.RunUntil(
      [&] {
        if (body().Velocity().y > 2) strokeAt = engine().GetTime().time - entered;
        return strokeAt >= 0;
      },
      1, 0.02f);
  EXPECT_GE(strokeAt, 0.2);
  EXPECT_LE(strokeAt, 0.26);
}

TEST_F(ZoneFixture, TwoOverlappingWaterZonesActAsOneAndLeavingTheLastRestoresTheBody) {
  Load(World(Zone("PoolA", "water", 5, 11) + Zone("PoolB", "water", 9, 16)));
  MoveTo(10);
  EXPECT_EQ(player().触れている水の数, 2);
  MoveTo(14);
  EXPECT_EQ(player().触れている水の数, 1);
  EXPECT_TRUE(player().WATER) << "still swimming";
  mox().SetPosition({14, 4});
  body().SetVelocity({0, 0});
  game.RunFrames(1, 0.02f);
  EXPECT_NEAR(body().Velocity().y, -9.81f * 0.02f / (1 + 0.02f * 1.5f), 1e-3f) << "water gravity and drag";
  MoveTo(20);
  EXPECT_FALSE(player().WATER);
  EXPECT_EQ(player().触れている水の数, 0);
  mox().SetPosition({20, 4});
  body().SetVelocity({0, 0});
  game.RunFrames(1, 0.02f);
  EXPECT_NEAR(body().Velocity().y, -9.81f * 2.5f * 0.02f, 1e-3f) << "the character's own gravity, no drag";
}

TEST_F(ZoneFixture, RisingFasterThanThreeAndAHalfOutOfTheWaterJumpsOut) {
  struct Case {
    float rise;
    bool jumps;
  };
  for (const Case c : {Case{5, true}, Case{3, false}}) {
    SCOPED_TRACE(c.rise);
    Load(World(Zone("Pool", "water", 5, 15)));
    MoveTo(8);
    body().SetVelocity({0, c.rise});
    mox().SetPosition({18, mox().Position().y});
    game.RunFrames(2, 0.02f);
    EXPECT_FALSE(player().WATER);
    EXPECT_EQ(body().Velocity().y > 10, c.jumps) << body().Velocity().y;
  }
}

TEST_F(ZoneFixture, AntiGravityLiftsAndFlipsTheCharacterReversesItsJumpAndLeavingUndoesIt) {
  Load(World(Zone("FieldA", "antiGravity", 5, 11) + Zone("FieldB", "antiGravity", 9, 16) +
             R"(, {"name": "Ceiling", "layer": "Ground", "position": [0, 8], "tiles": {"rows": [")" +
             std::string(40, '#') + R"("], "cells": {"#": {}}}})"));
  const float y = mox().Position().y;
  MoveTo(10);
  EXPECT_TRUE(player().反重力);
  EXPECT_NEAR(mox().Position().y, y + 2, 0.05f);
  EXPECT_EQ(mox().LocalScale().y, -1);
  EXPECT_EQ(player().jumpPower, -700);
  MoveTo(14);
  EXPECT_TRUE(player().反重力) << "the second zone keeps it";
  EXPECT_EQ(player().jumpPower, -700) << "flipped once";
  game.RunSeconds(1, 0.02f);
  EXPECT_NEAR(mox().Position().y, 7.5f, 0.05f) << "it stands on the ceiling";
  player().isGrounded = true;
  player().Jump();
  game.RunFrames(1, 0.02f);
  EXPECT_LT(body().Velocity().y, -10) << "the jump pushes away from the ceiling";
  game.RunSeconds(1.5, 0.02f);
  const float onCeiling = mox().Position().y;
  MoveTo(25);
  EXPECT_FALSE(player().反重力);
  EXPECT_NEAR(mox().Position().y, onCeiling - 2, 0.05f);
  EXPECT_EQ(mox().LocalScale().y, 1);
  EXPECT_EQ(player().jumpPower, 700);
  body().SetVelocity({0, 0});
  game.RunFrames(1, 0.02f);
  EXPECT_NEAR(body().Velocity().y, -9.81f * 2.5f * 0.02f, 1e-3f) << "gravity scale 2.5 again";
}

TEST_F(ZoneFixture, ShotThrownInAntiGravityLeavesDownwardAndAShotInAZoneTurnsOver) {
  Load(World(Zone("Field", "antiGravity", 5, 15)));
  MoveTo(8);
  body().SetVelocity({0, 0});
  game.RunFrames(1, 0.02f);
  Play("0 tap Attack\n");
  game.RunFrames(2, 0.02f);
  mox::Entity* shot = engine().FindWithTag("Bullet");
  ASSERT_NE(shot, nullptr);
  EXPECT_LT(shot->Position().y, mox().Position().y) << "thrown from below the flipped character";
  EXPECT_LT(shot->Component<mox::RigidBody>()->Velocity().y, -20);
  EXPECT_EQ(shot->LocalScale().y, -1) << "inside the zone it turns over";
  EXPECT_TRUE(shot->Get<BulletScript>()->反重力);

  mox::Entity* loose = engine().Spawn("Shot", {40, 3});
  game.RunFrames(1, 0.02f);
  loose->SetPosition({10, 3});
  game.RunFrames(1, 0.02f);
  EXPECT_EQ(loose->LocalScale().y, -1);
  EXPECT_EQ(loose->Component<mox::RigidBody>()->GravityScale(), -13.5f);
  loose->SetPosition({30, 3});
  game.RunFrames(1, 0.02f);
  EXPECT_EQ(loose->LocalScale().y, 1);
  EXPECT_EQ(loose->Component<mox::RigidBody>()->GravityScale(), 13.5f);
}

const char* kFloor = R"(, {"name": "Floor", "tag": "MoveFloor", "layer": "Ground", "position": [2, 3],
    "body": {"type": "kinematic"}, "colliders": [{"shape": "box", "offset": [0, -0.25], "size": [3, 0.5]}],
    "behaviours": [{"type": "FloorShuttle", "fields": {"offsetX": 40, "speed": 2, "wait": 0}}]})";

TEST_F(ZoneFixture, RidingAMovingFloorGoesThroughAHolderThatStaysUnderTheFloorAfterTheRide) {
  game.log().StartCapture();
  ASSERT_TRUE(game.LoadSceneJson(World(kFloor)));
  mox().SetPosition({2, 3.1f});
  game.RunSeconds(0.3, 0.02f);
  mox::Entity& floor = *engine().Find("Floor");
  ASSERT_NE(mox().Parent(), nullptr) << "it rides";
  EXPECT_EQ(mox().Parent()->Parent(), &floor) << "through a holder under the floor";
  player().isGrounded = true;
  player().Jump();
  game.RunSeconds(0.2, 0.02f);
  EXPECT_EQ(mox().Parent(), nullptr) << "the jump ends the ride";
  ASSERT_EQ(floor.Children().size(), 1u);
  EXPECT_EQ(floor.Children()[0]->Name(), "FloorHolder") << "the holder stays";
}

TEST_F(ZoneFixture, ARiderStandingOnAMovingFloorMovesWithItAndNoFaster) {
  game.log().StartCapture();
  ASSERT_TRUE(game.LoadSceneJson(World(kFloor)));
  mox().SetPosition({2, 3.1f});
  game.RunSeconds(0.3, 0.02f);
  mox::Entity& floor = *engine().Find("Floor");
  ASSERT_NE(mox().Parent(), nullptr);
  const float offset = mox().Position().x - floor.Position().x;
  const float floorFrom = floor.Position().x;
  game.RunSeconds(0.5, 0.02f);
  EXPECT_NEAR(floor.Position().x - floorFrom, 1, 0.05f) << "the floor moves at 2 units/s";
  EXPECT_NEAR(mox().Position().x - floor.Position().x, offset, 0.02f)
      << "the rider's speed on the floor is 0";
}

}  // namespace
