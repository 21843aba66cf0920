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
