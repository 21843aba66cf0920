#include "platform/physics/tile_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/physics/physics_fixture.h"

namespace mox {
namespace {

using testing::PhysicsTable;
using testing::PhysicsTest;
using testing::Probe;
using testing::Runner;

std::string Repeat(const std::string& cell, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += cell;
  return s;
}

struct SeamCase {
  const char* what;
  const char* collider;  // the runner's
  float speed;
  float feet;  // from the runner's centre to the bottom of its collider
};

using RunAcrossTiles = PhysicsTable<SeamCase>;

TEST_P(RunAcrossTiles, KeepsAConstantHeightOverOneHundredMergedTiles) {
  const SeamCase& c = GetParam();
  // The rows below the surface are ragged, so the merge cannot simply stack whole rows.
  const std::string top = Repeat("#", 100), middle = Repeat("#.", 50), bottom = Repeat("##..", 25);
  ASSERT_TRUE(Load(R"({"name": "Course", "layer": "Ground", "tiles": {"rows": [")" + top + R"(", ")" +
                   middle + R"(", ")" + bottom + R"("], "cells": {"#": {}}}},
    {"name": "Runner", "layer": "Player", "position": [1, 3.5], "body": {"fixedRotation": true, "gravityScale": 2.5},
     "behaviours": [{"type": "Runner"}, {"type": "Probe"}], "colliders": [)" +
                   c.collider + "]}"));
  Steps(40);
  Entity& runner = Find("Runner");
  const float surface = 2.5f;
  ASSERT_NEAR(runner.Position().y - c.feet, surface, 0.03f) << c.what << ": landed on the top row";
  Get<testing::Runner>("Runner").speed = c.speed;
  float low = runner.Position().y, high = low;
  int steps = 0;
  while (runner.Position().x < 98.5f && steps < 2000) {
    Steps(1);
    ++steps;
    low = std::min(low, runner.Position().y);
    high = std::max(high, runner.Position().y);
  }
  EXPECT_GE(runner.Position().x, 98.5f) << c.what << ": caught on a seam and stopped";
  EXPECT_LT(steps, int(1.3f * 97.5f / c.speed / 0.02f)) << c.what << ": slowed down on the way";
  EXPECT_LT(high - low, 1e-3f) << c.what << ": bumped by a seam";
  EXPECT_EQ(Get<Probe>("Runner").Count("CollisionExit"), 0) << c.what << ": left the ground";
}

INSTANTIATE_TEST_SUITE_P(
    CharacterShapes, RunAcrossTiles,
    ::testing::Values(SeamCase{"box, walking", R"({"shape": "box", "size": [0.8, 1.8]})", 5, 0.9f},
                      SeamCase{"box, dashing", R"({"shape": "box", "size": [0.8, 1.8]})", 8, 0.9f},
                      SeamCase{"box, tilted dash", R"({"shape": "box", "size": [0.8, 1.8]})", 14.4f, 0.9f},
                      SeamCase{"capsule, dashing", R"({"shape": "capsule", "size": [0.8, 1.8]})", 8, 0.9f},
                      SeamCase{"circle, dashing", R"({"shape": "circle", "radius": 0.45})", 8, 0.45f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

enum class Open { Destroy, Deactivate, SetCell };

struct CellCase {
  const char* what;
  Open open;
};

using OpenCell = PhysicsTable<CellCase>;

TEST_P(OpenCell, LetsABodyThroughWhileTheRestOfTheRunHoldsWithoutNewEvents) {
  const CellCase& c = GetParam();
  ASSERT_TRUE(Load(R"({"name": "Course", "layer": "Ground", "position": [10, 0],
      "tiles": {"rows": ["BBBBB"], "cells": {"B": {"solid": true, "template": "Block"}}}},
    {"name": "Over", "position": [12, 1.2], "body": {}, "colliders": [{"shape": "box", "size": [0.6, 0.6]}]},
    {"name": "Beside", "position": [10, 1.2], "body": {}, "behaviours": [{"type": "Probe"}],
     "colliders": [{"shape": "box", "size": [0.8, 0.8]}]})"));
  Entity& cell = Find("2,0");
  EXPECT_EQ(cell.Parent(), &Find("Course"));
  EXPECT_EQ(cell.Position(), (Vec2{12, 0}));
  TileBlocks& tiles = *Find("Course").Component<TileBlocks>();
  EXPECT_EQ(tiles.CellEntity(2, 0), &cell);
  Steps(30);
  ASSERT_GT(Find("Over").Position().y, 0.5f);
  switch (c.open) {
    case Open::Destroy:
      game->engine().Destroy(cell);
      break;
    case Open::Deactivate:
      cell.SetActive(false);
      break;
    case Open::SetCell:
      tiles.SetCell(2, 0, ' ');
      break;
  }
  Steps(40);
  EXPECT_LT(Find("Over").Position().y, -1) << c.what << ": fell through the opened cell";
  EXPECT_NEAR(Find("Beside").Position().y, 0.9f, 0.03f) << c.what << ": the rest of the run still holds";
  const Probe& beside = Get<Probe>("Beside");
  EXPECT_EQ(beside.Count("CollisionEnter", "Course"), 1) << c.what;
  EXPECT_EQ(beside.Count("CollisionExit"), 0) << c.what << ": re-merging the run is no new contact";
  EXPECT_FALSE(tiles.Solid(2, 0));
  EXPECT_TRUE(tiles.Solid(1, 0));
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenCell,
                         ::testing::Values(CellCase{"its entity is destroyed", Open::Destroy},
                                           CellCase{"its entity is deactivated", Open::Deactivate},
                                           CellCase{"the cell is emptied", Open::SetCell}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PhysicsTest, ReactivatedOrRefilledCellIsSolidAgain) {
  ASSERT_TRUE(Load(R"({"name": "Course", "layer": "Ground",
      "tiles": {"rows": ["BB##"], "cells": {"B": {"solid": true, "template": "Block"}, "#": {}}}})"));
  TileBlocks& tiles = *Find("Course").Component<TileBlocks>();
  auto solidAt = [&](float x) { return Physics().LineCast({x, 2}, {x, -2}, Mask({"Ground"})).has_value(); };
  Steps(1);
  ASSERT_TRUE(solidAt(0) && solidAt(3));
  EXPECT_EQ(game->engine().Find("2,0"), nullptr) << "plain cells have no entity";
  Entity& first = Find("0,0");
  first.SetActive(false);
  tiles.SetCell(3, 0, ' ');
  Steps(1);
  EXPECT_FALSE(solidAt(0));
  EXPECT_FALSE(solidAt(3));
  EXPECT_TRUE(solidAt(1));
  first.SetActive(true);
  tiles.SetCell(3, 0, 'B');
  Steps(1);
  EXPECT_TRUE(solidAt(0));
  EXPECT_TRUE(solidAt(3));
  EXPECT_NE(game->engine().Find("3,0"), nullptr) << "refilled with a kind that has a template";
}

}  // namespace
}  // namespace mox
