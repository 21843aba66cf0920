#include "platform/physics/seam_guard.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/physics/physics_fixture.h"

namespace mox {
namespace {

using testing::PhysicsTable;
using testing::PhysicsTest;
using testing::Runner;

// A block of its own: one static box per cell, as the course editor and the endless runs place bricks.
std::string Brick(int x, int y, const char* layer = "Ground") {
  return R"(, {"name": ")" + std::to_string(x) + "," + std::to_string(y) + R"(", "layer": ")" + layer +
         R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(], "colliders": [{"shape": "box"}]})";
}

std::string Bricks(int from, int to, int y, const char* layer = "Ground") {
  std::string s;
  for (int x = from; x < to; ++x) s += Brick(x, y, layer);
  return s;
}

const char* const kBoxRunner =
    R"({"name": "Runner", "layer": "Player", "position": [1, 1.45], "body": {"fixedRotation": true, "gravityScale": 2.5},
        "behaviours": [{"type": "Runner"}], "colliders": [{"shape": "box", "size": [0.8, 1.8]}]})";

struct RowCase {
  const char* what;
  std::string row;  // the floor from x = 0 to 39, its top at y = 0.5
};

using RunAcrossBlocks = PhysicsTable<RowCase>;

TEST_P(RunAcrossBlocks, ABoxRunnerDoesNotCatchOnTheSeamsBetweenThem) {
  const RowCase& c = GetParam();
  ASSERT_TRUE(Load(kBoxRunner + c.row));
  Steps(40);
  Entity& runner = Find("Runner");
  ASSERT_NEAR(runner.Position().y, 1.4f, 0.03f) << c.what << ": landed on the row";
  Get<Runner>("Runner").speed = 8;
  for (int i = 0; i < 300 && runner.Position().x < 38; ++i) Steps(1);
  EXPECT_GE(runner.Position().x, 38) << c.what << ": caught on a seam";
  EXPECT_NEAR(runner.Position().y, 1.4f, 0.03f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Floors, RunAcrossBlocks,
    ::testing::Values(RowCase{"a row of blocks of their own", Bricks(0, 40, 0)},
                      RowCase{"a tile block that does not merge",
                              R"(, {"name": "Tiles", "layer": "move", "tiles": {"rows": [")" +
                                  std::string(40, '#') + R"("], "cells": {"#": {}}}})"},
                      RowCase{"blocks of their own, then a merged tile block",
                              Bricks(0, 20, 0) +
                                  R"(, {"name": "Tiles", "layer": "Ground", "position": [20, 0],
                    "tiles": {"rows": [")" +
                                  std::string(20, '#') + R"("], "cells": {"#": {}}}})"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PhysicsTest, ABlockStandingOnTheRowStillStopsTheRunnerAndSoDoesTheOneBehindItOnceItGoes) {
  ASSERT_TRUE(Load(kBoxRunner + Bricks(0, 40, 0) + Brick(9, 1) + Brick(10, 1)));
  Steps(40);
  Get<Runner>("Runner").speed = 8;
  Steps(100);
  Entity& runner = Find("Runner");
  EXPECT_NEAR(runner.Position().x, 8.5f - 0.4f, 0.05f) << "the side of a block on the row is a wall";
  game->engine().Destroy(Find("9,1"));
  Steps(100);
  EXPECT_NEAR(runner.Position().x, 9.5f - 0.4f, 0.05f) << "the side it covered is a wall now";
}

TEST_F(PhysicsTest, ABlockThatTurnsPassableUncoversItsNeighboursSide) {
  // The neighbour stands on another layer, which the runner passes through: its side no longer counts.
  ASSERT_TRUE(Load(kBoxRunner + Bricks(0, 40, 0) + Brick(9, 1) + Brick(10, 1)));
  Steps(40);
  Find("9,1").SetLayer(game->engine().Project().LayerNumber("UI"));
  Get<Runner>("Runner").speed = 8;
  Steps(100);
  EXPECT_NEAR(Find("Runner").Position().x, 9.5f - 0.4f, 0.05f);
}

}  // namespace
}  // namespace mox

namespace mox {
namespace {

using testing::PhysicsTable;

// The ground (top at y = 0.5) up to x = 9.5, a gap, a kinematic floor flush with it from x = 10 to 16
// (moved in the test), and the ground again from x = 15.5 (the floor's end slides under it, as a train's does
// where it stops). The runner has the character's colliders: a round body and a box under its feet.
std::string FlushFloor() {
  return R"({"name": "Near", "layer": "Ground", "position": [0, 0], "tiles": {"rows": [")" +
         std::string(10, '#') +
         R"("], "cells": {"#": {}}}},
    {"name": "Far", "layer": "Ground", "position": [16, 0], "tiles": {"rows": [")" +
         std::string(20, '#') +
         R"("], "cells": {"#": {}}}},
    {"name": "Floor", "layer": "Ground", "position": [13, 0.25], "body": {"type": "kinematic"},
     "colliders": [{"shape": "box", "size": [6, 0.5], "friction": 0.4}]},
    {"name": "Runner", "layer": "Player", "position": [2, 0.6], "body": {"fixedRotation": true, "gravityScale": 2.5},
     "behaviours": [{"type": "Runner"}],
     "colliders": [{"shape": "capsule", "offset": [0, 0.7], "size": [0.8, 1.4], "friction": 0},
                   {"shape": "box", "offset": [0, 0.15], "size": [0.6, 0.3], "friction": 0.4}]})";
}

struct FlushCase {
  const char* what;
  float run;    // the runner's own speed
  float floor;  // the floor's
};

using CrossFlushFloors = PhysicsTable<FlushCase>;

// A box under the feet that reaches the next floor's corner exactly level with it met that corner's side
// and stopped dead, whatever the way was held; from every place a run can start, so that every phase of
// the steps against the corner is tried.
TEST_P(CrossFlushFloors, ARunnerCrossesFromTheGroundOntoAFlushMovingFloorAndOffItWithoutStopping) {
  const FlushCase& c = GetParam();
  for (int phase = 0; phase < 12; ++phase) {
    SCOPED_TRACE(std::string(c.what) + ", start " + std::to_string(phase));
    ASSERT_TRUE(Load(FlushFloor()));
    Entity& runner = Find("Runner");
    runner.SetPosition({6 + 0.01f * phase, 0.6f});
    Steps(20);
    Body("Floor").SetVelocity({c.floor, 0});
    Get<testing::Runner>("Runner").speed = c.run;
    float last = runner.Position().x;
    for (int i = 0; i < 200 && runner.Position().x < 20; ++i) {
      Steps(1);
      const float x = runner.Position().x;
      ASSERT_GT(x - last, 0.5f * c.run * 0.02f) << "caught at x " << x;
      last = x;
    }
    EXPECT_GE(runner.Position().x, 20) << "it reached the far ground";
    EXPECT_NEAR(runner.Position().y, 0.515f, 0.02f) << "at the floors' height all the way";
  }
}

INSTANTIATE_TEST_SUITE_P(Floors, CrossFlushFloors,
                         ::testing::Values(FlushCase{"walking, the floor still", 4.8f, 0},
                                           FlushCase{"dashing, the floor still", 8, 0},
                                           FlushCase{"walking, the floor pulling in", 4.8f, -0.5f},
                                           FlushCase{"dashing, the floor pulling in", 8, -1}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace mox
