#include "stage/awa_script.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "platform/render/sprite_renderer.h"

namespace {

using mox::testing::TestGame;

// A pool of water from y = 0 to 4 at x = 0, and a bubble rising from HEIGHT at x = X.
std::string Scene(float x, float height) {
  return R"({"entities": [
    {"name": "Pool", "tag": "water", "layer": "Zone", "position": [0, 2],
     "colliders": [{"shape": "box", "size": [4, 4], "trigger": true}]},
    {"name": "Bubble", "layer": "UI", "position": [)" +
         std::to_string(x) + ", " + std::to_string(height) + R"(], "sprite": "Shot:ball",
     "body": {"gravityScale": -0.2}, "colliders": [{"shape": "circle", "radius": 0.2, "trigger": true}],
     "behaviours": [{"type": "AWAScript"}]}]})";
}

float Alpha(TestGame& game) {
  return game.Find("Bubble").Component<mox::SpriteRenderer>()->colour.a;
}

TEST(AWAScript, OutsideWaterStaysInvisibleAndIsGoneAfterFourSeconds) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(Scene(10, 1)));
  game.RunSeconds(3.9);
  ASSERT_NE(game.engine().Find("Bubble"), nullptr);
  EXPECT_EQ(Alpha(game), 0);
  game.RunSeconds(0.2);
  EXPECT_EQ(game.engine().Find("Bubble"), nullptr);
}

TEST(AWAScript, ShowsInWaterAndBurstsAtTheSurface) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(Scene(0, 1)));
  game.RunSeconds(0.1);
  EXPECT_EQ(Alpha(game), 1);
  // It rises at about 2 units per second squared: the surface, 3 units up, comes within 2 seconds.
  ASSERT_TRUE(game.RunUntil([&] { return game.engine().Find("Bubble") == nullptr; }, 3.5));
}

}  // namespace
