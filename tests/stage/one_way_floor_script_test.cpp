#include "stage/one_way_floor_script.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"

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
