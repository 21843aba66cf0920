#include "stage/gensyoku_block_script.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "stage/switch_script.h"

namespace {

using mox::testing::TestGame;

// A gate and a fading block tied to a switch, and a body dropped onto the switch.
const char* kScene = R"({"entities": [
  {"template": "Switch", "name": "Switch", "position": [0, 0.5], "fields": {"SwitchScript": {"time": 0.5}}},
  {"template": "Gate", "name": "Gate", "position": [4, 0.5], "fields": {"GENSYOKUBlockScript": {"Button": "Switch"}}},
  {"template": "FadeBlock", "name": "Fade", "position": [6, 0.5],
   "fields": {"GENSYOKUBlockScript": {"Button": "Switch"}}},
  {"name": "Body", "tag": "Player", "layer": "Player", "position": [0, 2], "body": {"fixedRotation": true},
   "colliders": [{"shape": "box", "size": [0.8, 0.8]}]}]})";

TEST(GENSYOKUBlock, OpensWithItsSwitchAndClosesWhenTheSwitchReleases) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(kScene));
  game.RunFrames(1);
  for (const char* g : {"Gate", "Fade"}) EXPECT_EQ(game.Find(g).LayerName(), "Ground") << g;
  game.RunSeconds(1.5);
  ASSERT_TRUE(game.Find("Switch").Get<SwitchScript>()->pushed);
  for (const char* g : {"Gate", "Fade"}) {
    EXPECT_TRUE(game.Find(g).Get<GENSYOKUBlockScript>()->open) << g;
    EXPECT_EQ(game.Find(g).LayerName(), "UI") << g << " is passable once its animation has opened it";
  }
  game.Find("Body").SetPosition({20, 20});
  game.RunSeconds(1);
  for (const char* g : {"Gate", "Fade"}) {
    EXPECT_FALSE(game.Find(g).Get<GENSYOKUBlockScript>()->open) << g;
    EXPECT_EQ(game.Find(g).LayerName(), "Ground") << g << " is solid again";
  }
}

}  // namespace
