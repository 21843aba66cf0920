#include "stage/only_easy_block_script.h"

#include <gtest/gtest.h>

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "harness/test_game.h"

namespace {

using mox::testing::TestGame;

struct ModeCase {
  int mode;
  bool normalBlock;  // the block with `normal`
  bool hardBlock;    // the block with `normal` and `hard`
  bool easyBlock;    // the block with neither
  bool walker;       // the walker removed on EASY
};

// On EASY the difficulty-only blocks stay and the walkers marked for it go; on the harder modes the
// blocks go one by one.
TEST(OnlyEasyBlock, EachModeKeepsItsBlocksAndEasyRemovesItsWalkers) {
  for (const ModeCase c : {ModeCase{0, true, true, true, false}, ModeCase{1, true, true, false, true},
                           ModeCase{2, false, true, false, true}, ModeCase{3, false, false, false, true}}) {
    SCOPED_TRACE(c.mode);
    TestGame game;
    game.store().SetInt(save_keys::kLevel, c.mode);
    CallStage1Script::level = c.mode;
    ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
      {"name": "Normal", "layer": "Ground", "colliders": [{"shape": "box"}],
       "behaviours": [{"type": "OnlyEasyBlockScript", "fields": {"normal": true}}]},
      {"name": "Hard", "layer": "Ground", "position": [2, 0], "colliders": [{"shape": "box"}],
       "behaviours": [{"type": "OnlyEasyBlockScript", "fields": {"normal": true, "hard": true}}]},
      {"name": "Easy", "layer": "Ground", "position": [4, 0], "colliders": [{"shape": "box"}],
       "behaviours": [{"type": "OnlyEasyBlockScript"}]},
      {"name": "Walker", "tag": "Enemy", "layer": "Enemy", "position": [8, 0], "body": {},
       "colliders": [{"shape": "box"}], "behaviours": [{"type": "Enemy1Script", "fields": {"EasyDestroy": true}}]}]})"));
    game.RunFrames(1);
    EXPECT_EQ(game.engine().Find("Normal") != nullptr, c.normalBlock);
    EXPECT_EQ(game.engine().Find("Hard") != nullptr, c.hardBlock);
    EXPECT_EQ(game.engine().Find("Easy") != nullptr, c.easyBlock);
    EXPECT_EQ(game.engine().Find("Walker") != nullptr, c.walker);
  }
}

}  // namespace
