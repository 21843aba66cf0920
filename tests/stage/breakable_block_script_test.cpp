#include "stage/breakable_block_script.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/render/animator.h"
#include "score/score_script.h"
#include "stage/switch_script.h"

namespace {

using mox::testing::TestGame;

// A breakable block with FIELDS, the score display, and a switch it may be tied to.
std::string Scene(const std::string& fields) {
  return R"({"entities": [
    {"name": "Score", "text": {"text": ""}, "behaviours": [{"type": "ScoreScript"}]},
    {"name": "Switch", "position": [10, 0], "behaviours": [{"type": "SwitchScript"}]},
    {"name": "Block", "layer": "Ground", "position": [0, 0], "colliders": [{"shape": "box"}],
     "sprite": "Block:ground",
     "behaviours": [{"type": "壊れるブロックScript", "fields": {"Score": "Score", "Button": "Switch",
                     "explosion": "Shot", "Hahen": "Shot")" +
         (fields.empty() ? "" : ", " + fields) + "}}]}]}";
}

struct BlockFixture : ::testing::Test {
  TestGame game;
  void Load(const std::string& fields) {
    ASSERT_TRUE(game.LoadSceneJson(Scene(fields), "L12"));
    game.RunFrames(1);
  }
  mox::Entity* Block() { return game.engine().Find("Block"); }
  // Throws one of the character's shots into the block and lets it fly through.
  void Shoot() {
    game.engine().Spawn("Shot", {0, 0});
    game.RunSeconds(0.1);
  }
  int Score() { return game.store().GetInt(save_keys::kScore, 0); }
};

struct ShotsCase {
  const char* name;
  const char* fields;
  int shotsToBreak;
  int score;
};

TEST_F(BlockFixture, BreaksAtItsLastShotAndScoresTenOutsideEndlessRuns) {
  for (const ShotsCase c :
       {ShotsCase{"one shot", "", 1, 10}, ShotsCase{"three shots", R"("durability": 3)", 3, 10},
        ShotsCase{"endless", R"("durability": 2, "endless": true)", 2, 0}}) {
    SCOPED_TRACE(c.name);
    game.store().SetInt(save_keys::kScore, 0);
    Load(c.fields);
    for (int shot = 1; shot < c.shotsToBreak; ++shot) {
      Shoot();
      ASSERT_NE(Block(), nullptr) << "shot " << shot << " only cracks it";
      EXPECT_EQ(Block()->Get<壊れるブロックScript>()->durability, c.shotsToBreak - shot);
    }
    EXPECT_EQ(Score(), 0);
    Shoot();
    EXPECT_EQ(Block(), nullptr);
    EXPECT_EQ(Score(), c.score);
  }
}

TEST_F(BlockFixture, CracksShowOnTheFirstShotAndTheLastCrackOnTheSecond) {
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
    {"template": "BreakableBlock", "name": "Block", "fields": {"壊れるブロックScript": {"durability": 3}}}]})"));
  game.RunFrames(1);
  auto* animator = Block()->Component<mox::Animator>();
  EXPECT_EQ(animator->CurrentState(), "Whole");
  Shoot();
  EXPECT_EQ(animator->CurrentState(), "Cracked");
  Shoot();
  EXPECT_TRUE(animator->GetBool("lowdurability"));
  EXPECT_EQ(animator->CurrentState(), "Crumbling");
  Shoot();
  EXPECT_EQ(Block(), nullptr);
  EXPECT_NE(game.engine().Find("BlockShards"), nullptr) << "it burst into fragments";
}

TEST_F(BlockFixture, SwitchBlockIgnoresShotsAndBreaksSilentlyWhenItsSwitchIsPressed) {
  Load(R"("switchbreak": true, "noSoundExplosion": "Shot")");
  Shoot();
  Shoot();
  ASSERT_NE(Block(), nullptr);
  game.Find("Switch").Get<SwitchScript>()->pushed = true;
  game.RunFrames(2);
  EXPECT_EQ(Block(), nullptr);
  EXPECT_EQ(Score(), 0);
}

}  // namespace
