#include "stage/colorblock_script.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "platform/render/sprite_renderer.h"

namespace {

using mox::testing::TestGame;

// A red and a blue block of the same period, and a box standing on each.
const char* kBlocks = R"({"entities": [
  {"name": "Red", "layer": "Ground", "position": [0, 0], "sprite": "Block:ground", "colliders": [{"shape": "box"}],
   "behaviours": [{"type": "ColorblockScript", "fields": {"Red": true}}]},
  {"name": "Blue", "layer": "Ground", "position": [5, 0], "sprite": "Block:ground", "colliders": [{"shape": "box"}],
   "behaviours": [{"type": "ColorblockScript", "fields": {"Red": false}}]},
  {"name": "OnRed", "layer": "Player", "position": [0, 1], "body": {}, "colliders": [{"shape": "box"}]},
  {"name": "OnBlue", "layer": "Player", "position": [5, 1], "body": {}, "colliders": [{"shape": "box"}]}]})";

struct Phase {
  double at;  // seconds after the scene started
  bool redSolid;
};

TEST(ColorblockScript, RedAndBlueAlwaysTakeOppositePhases) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(kBlocks));
  double now = 0;
  for (const Phase p :
       {Phase{0.1, false}, Phase{9.9, false}, Phase{10.1, true}, Phase{19.9, true}, Phase{20.1, false}}) {
    SCOPED_TRACE(p.at);
    game.RunSeconds(p.at - now);
    now = p.at;
    auto& red = game.Find("Red");
    auto& blue = game.Find("Blue");
    EXPECT_EQ(red.LayerName(), p.redSolid ? "Ground" : "UI");
    EXPECT_EQ(blue.LayerName(), p.redSolid ? "UI" : "Ground");
    const mox::Colour ghost{1, 1, 1, 0.2f};
    const mox::Colour solidRed{1, 0, 0, 1};
    const mox::Colour solidBlue{0, 0, 1, 1};
    EXPECT_EQ(red.Component<mox::SpriteRenderer>()->colour, p.redSolid ? solidRed : ghost);
    EXPECT_EQ(blue.Component<mox::SpriteRenderer>()->colour, p.redSolid ? ghost : solidBlue);
  }
}

TEST(ColorblockScript, TheCharacterFallsThroughTheGhostAndStandsOnTheSolidBlock) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(kBlocks));
  game.RunSeconds(1);
  EXPECT_LT(game.Find("OnRed").Position().y, -1) << "the red block starts as a ghost";
  EXPECT_NEAR(game.Find("OnBlue").Position().y, 1, 0.05) << "the blue block starts solid";
}

}  // namespace
