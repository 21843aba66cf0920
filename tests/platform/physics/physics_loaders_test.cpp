#include "platform/physics/physics_loaders.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_fixture.h"
#include "platform/render/visibility_bounds.h"

namespace mox {
namespace {

using testing::PhysicsTable;
using testing::PhysicsTest;
using testing::TempDir;

struct BadCase {
  const char* what;
  const char* entity;   // entity keys after the name
  const char* path;     // JSON pointer the message must name
  const char* message;  // fragment of the message
};

using BadPhysicsData = PhysicsTable<BadCase>;

TEST_P(BadPhysicsData, IsRefusedWithItsPath) {
  const BadCase& c = GetParam();
  data.Write("scenes/Bad.json", std::string(R"({"entities": [{"name": "E", )") + c.entity + "}]}");
  DataErrors errors;
  EXPECT_FALSE(game->engine().Library().PlanScene("Bad", errors)) << c.what;
  ASSERT_FALSE(errors.empty()) << c.what;
  const std::string text = errors.front().Text();
  EXPECT_NE(text.find(c.path), std::string::npos) << c.what << ": " << text;
  EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKey, BadPhysicsData,
    ::testing::Values(
        BadCase{"unknown body type", R"("body": {"type": "floating"})", "/entities/0/body/type",
                "\"kinematic\""},
        BadCase{"massless body", R"("body": {"mass": 0})", "/body/mass", "above 0"},
        BadCase{"negative drag", R"("body": {"drag": -1})", "/body/drag", "at least 0"},
        BadCase{"unknown body key", R"("body": {"bouncy": true})", "/body/bouncy", "unknown key"},
        BadCase{"velocity not a point", R"("body": {"velocity": 3})", "/body/velocity", "[x, y]"},
        BadCase{"colliders not a list", R"("colliders": {"shape": "box"})", "/colliders",
                "array of colliders"},
        BadCase{"unknown shape", R"("colliders": [{"shape": "star"}])", "/colliders/0/shape", "\"capsule\""},
        BadCase{"radius on a box", R"("colliders": [{"shape": "box", "radius": 1}])", "/colliders/0/radius",
                "does not apply"},
        BadCase{"flat box", R"("colliders": [{"size": [1, 0]}])", "/colliders/0/size", "positive"},
        BadCase{"concave polygon",
                R"("colliders": [{"shape": "polygon", "points": [[0, 0], [2, 0], [1, 0.2], [1, 2]]}])",
                "/colliders/0/points", "convex"},
        BadCase{"polygon of two points", R"("colliders": [{"shape": "polygon", "points": [[0, 0], [2, 0]]}])",
                "/colliders/0/points", "3 to 8"},
        BadCase{"edge of one point", R"("colliders": [{"shape": "edge", "points": [[0, 0]]}])",
                "/colliders/0/points", "at least 2"},
        BadCase{"trigger not a bool", R"("colliders": [{"trigger": 1}])", "/colliders/0/trigger",
                "true or false"},
        BadCase{"unknown cell character", R"("tiles": {"rows": ["#x"], "cells": {"#": {}}})", "/tiles/rows/0",
                "no cell kind for 'x'"},
        BadCase{"unknown cell template", R"("tiles": {"rows": ["B"], "cells": {"B": {"template": "Nope"}}})",
                "/tiles/cells/B/template", "unknown template"},
        BadCase{"cell kind of two characters", R"("tiles": {"rows": [], "cells": {"ab": {}}})",
                "/tiles/cells/ab", "one character"},
        BadCase{"cell kind that is neither", R"("tiles": {"rows": [], "cells": {"c": {"solid": false}}})",
                "/tiles/cells/c", "needs"},
        BadCase{"tiles without rows", R"("tiles": {"cells": {}})", "/tiles/rows", "top row first"},
        BadCase{"negative bounds", R"("bounds": {"size": [-1, 1]})", "/bounds/size", "at least 0"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PhysicsTest, GoodPhysicsDataPlansAndEveryOptionArrives) {
  data.Write("scenes/Good.json", R"({"entities": [{"name": "E", "layer": "Ground",
    "body": {"type": "kinematic", "mass": 2, "drag": 0.5, "angularDrag": 1, "gravityScale": -1, "fixedRotation": true,
             "continuous": true, "velocity": [1, 2], "angularVelocity": 90},
    "colliders": [{"shape": "capsule", "offset": [0, 1], "size": [1, 2], "direction": "horizontal", "trigger": true,
                   "friction": 0, "bounciness": 0.5},
                  {"shape": "edge", "points": [[0, 0], [1, 1], [2, 0]]}],
    "tiles": {"rows": ["B.", " #"], "cells": {"#": {}, "B": {"template": "Block", "solid": true}}, "cellSize": 2},
    "bounds": {"size": [3, 4], "offset": [1, 0]}}]})");
  ASSERT_TRUE(game->LoadScene("Good"));
  Entity& e = Find("E");
  const RigidBody& body = Body("E");
  EXPECT_EQ(body.Type(), BodyType::Kinematic);
  EXPECT_FLOAT_EQ(body.Mass(), 2);
  EXPECT_FLOAT_EQ(body.Drag(), 0.5f);
  EXPECT_FLOAT_EQ(body.AngularDrag(), 1);
  EXPECT_FLOAT_EQ(body.GravityScale(), -1);
  EXPECT_TRUE(body.FixedRotation());
  EXPECT_EQ(body.Velocity(), (Vec2{1, 2}));
  const auto& colliders = e.Component<Colliders>()->List();
  ASSERT_EQ(colliders.size(), 2u);
  EXPECT_EQ(colliders[0].direction, CapsuleDirection::Horizontal);
  EXPECT_TRUE(colliders[0].trigger);
  EXPECT_FLOAT_EQ(colliders[0].bounciness, 0.5f);
  EXPECT_EQ(colliders[1].points.size(), 3u);
  const TileBlocks& tiles = *e.Component<TileBlocks>();
  EXPECT_EQ(tiles.Width(), 2);
  EXPECT_EQ(tiles.Cell(0, 1), 'B') << "the first row written is the top row";
  EXPECT_EQ(tiles.Cell(1, 0), '#');
  EXPECT_EQ(tiles.Cell(1, 1), ' ');
  EXPECT_EQ(Find("0,1").Position(), (Vec2{0, 2})) << "cells are cellSize apart";
  EXPECT_EQ(e.Component<VisibilityBounds>()->size, (Vec2{3, 4}));
}

struct SettingsCase {
  const char* what;
  const char* physics;
  const char* path;
  const char* message;
};

class BadPhysicsSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(BadPhysicsSettings, AreReportedWithTheirPath) {
  const SettingsCase& c = GetParam();
  TempDir dir;
  dir.Write("project.json",
            std::string(R"({"layers": {"Default": 0, "Ground": 11}, "physics": )") + c.physics + "}");
  DataErrors errors;
  const ProjectSettings project = ProjectSettings::Load(dir.path() / "project.json", errors);
  ASSERT_TRUE(errors.empty());
  PhysicsSettings::Read(project, errors);
  ASSERT_EQ(errors.size(), 1u) << c.what;
  EXPECT_EQ(errors[0].path, c.path) << c.what;
  EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << c.what << ": " << errors[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKey, BadPhysicsSettings,
    ::testing::Values(
        SettingsCase{"gravity of one number", R"({"gravity": -9.81})", "/physics/gravity", "[x, y]"},
        SettingsCase{"unknown layer in a pair", R"({"ignoredLayerPairs": [["Ground", "Lava"]]})",
                     "/physics/ignoredLayerPairs/0/1", "unknown layer"},
        SettingsCase{"a pair of three", R"({"ignoredLayerPairs": [[0, 11, 0]]})",
                     "/physics/ignoredLayerPairs/0", "[layer, layer]"},
        SettingsCase{"unknown merge layer", R"({"tileMergeLayers": ["Sky"]})", "/physics/tileMergeLayers/0",
                     "unknown layer"},
        SettingsCase{"zero iterations", R"({"velocityIterations": 0})", "/physics/velocityIterations",
                     "positive"},
        SettingsCase{"unknown key", R"({"sleep": true})", "/physics/sleep", "unknown physics key"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PhysicsTest, TheGamesLayerTableReadsCleanlyAndKeepsTheRulesTheStagesNeed) {
  DataErrors errors;
  const PhysicsSettings s = PhysicsSettings::Read(game->engine().Project(), errors);
  EXPECT_TRUE(errors.empty()) << errors.front().Text();
  EXPECT_FLOAT_EQ(s.gravity.y, -9.81f);
  EXPECT_FALSE(s.Touch(Layer("Enemy"), Layer("PlayerDamage")))
      << "enemies never touch the invincible character";
  EXPECT_TRUE(s.Touch(Layer("Enemy"), Layer("Player")));
  for (const char* solid : {"Ground", "OneWayFloor", "move", "Zone"})
    for (const char* who : {"Player", "PlayerDamage"})
      EXPECT_TRUE(s.Touch(Layer(who), Layer(solid))) << who << solid;
  for (const char* passable : {"UI", "Default"})
    for (const char* who : {"Player", "PlayerDamage"})
      EXPECT_FALSE(s.Touch(Layer(who), Layer(passable))) << who << passable;
  EXPECT_TRUE(s.MergesTiles(Layer("Ground")));
}

}  // namespace
}  // namespace mox
