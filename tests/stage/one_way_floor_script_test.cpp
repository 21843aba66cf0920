#include "stage/one_way_floor_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "harness/test_game.h"
#include "platform/base/data_error.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace {

using mox::testing::TestGame;

struct Threshold {
  int mode;
  float height;  // the character's height over the floor
  int startLayer;
  int layer;
};

TEST(OneWayFloor, SwitchesBeyondTheThresholdsAndKeepsItsLayerBetween) {
  TestGame game;
  const Threshold cases[] = {
      {0, 0.25f, 0, 0},  {0, 0.25f, 8, 8},  {0, 0.26f, 0, 8},  {0, -0.25f, 8, 8},
      {0, -0.26f, 8, 0}, {0, -2.5f, 8, 0},  {1, -2.15f, 0, 0}, {1, -2.16f, 0, 8},
      {1, -2.0f, 8, 8},  {1, -1.99f, 8, 0}, {1, 1.0f, 8, 0},   {0, 3.0f, 0, 8},
  };
  for (const Threshold c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " at " << c.height << " from " << c.startLayer);
    ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
      {"name": "Floor", "layer": )" +
                                   std::to_string(c.startLayer) + R"(, "position": [0, 0],
       "behaviours": [{"type": "一方通行床Script", "fields": {"mode": )" +
                                   std::to_string(c.mode) + R"(}}]},
      {"name": "Mox", "tag": "Player", "position": [0, )" +
                                   std::to_string(c.height) + "]}]}"));
    game.RunFrames(1);
    EXPECT_EQ(game.Find("Floor").Layer(), c.layer);
  }
}

TEST(OneWayFloor, KeepsItsLastLayerWhenTheCharacterIsGone) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
    {"name": "Floor", "position": [0, 0], "behaviours": [{"type": "一方通行床Script"}]},
    {"name": "Mox", "tag": "Player", "position": [0, 1]}]})"));
  game.RunFrames(1);
  ASSERT_EQ(game.Find("Floor").Layer(), 8);
  game.engine().Destroy(game.Find("Mox"));
  game.RunFrames(2);
  EXPECT_EQ(game.Find("Floor").Layer(), 8);
  EXPECT_FLOAT_EQ(game.Find("Floor").Get<一方通行床Script>()->playerposition, 1);
}

}  // namespace

namespace {

// The character jumps from the floor at y = 0.5 up through a one-way floor whose top is at 3.5.
TEST(OneWayFloor, TheCharacterJumpsUpThroughAndLandsOnTop) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [5, 4], "camera": {"orthographicSize": 7.9}},
    {"name": "Ground", "layer": "Ground", "position": [-10, 0], "tiles": {"rows": [")" +
                                 std::string(40, '#') + R"("], "cells": {"#": {}}}},
    {"template": "OneWayFloor", "name": "Floor", "position": [3, 3], "tiles": {"rows": ["<==>"],
     "cells": {"<": {"template": "OneWayFloorLeft", "solid": true}, "=": {"template": "OneWayFloorMid", "solid": true},
               ">": {"template": "OneWayFloorRight", "solid": true}}}},
    {"name": "Mox", "tag": "Player", "layer": "Player", "position": [4.5, 0.5],
     "body": {"gravityScale": 2.5, "fixedRotation": true},
     "colliders": [{"shape": "capsule", "offset": [0, 0.7], "size": [0.8, 1.4], "friction": 0},
                   {"shape": "box", "offset": [0, 0.15], "size": [0.6, 0.3]}],
     "animator": {"controller": "Mox"},
     "behaviours": [{"type": "Player", "fields": {"mainCamera": "Main Camera"}}]}]})"));
  game.RunSeconds(0.5);
  auto& mox = game.Find("Mox");
  ASSERT_NEAR(mox.Position().y, 0.5, 0.05);
  EXPECT_EQ(game.Find("Floor").Layer(), 0) << "passable while the character is below";
  std::istringstream in("0 tap Jump\n");
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(in, "jump", errors);
  ASSERT_TRUE(script);
  game.engine().System<mox::Input>()->Play(*script);
  float highest = 0;
  game.RunUntil(
      [&] {
        highest = std::max(highest, mox.Position().y);
        return false;
      },
      2);
  EXPECT_GT(highest, 3.75f) << "it passed up through the floor";
  EXPECT_NEAR(mox.Position().y, 3.5, 0.05) << "and stands on its top";
  EXPECT_EQ(game.Find("Floor").Layer(), 8);
}

}  // namespace
