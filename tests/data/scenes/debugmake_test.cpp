// The room with one of every stage object and enemy: it loads and plays on every mode without an error,
// and the mode decides which of its blocks and walkers are there.
#include <gtest/gtest.h>

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "harness/test_game.h"

namespace {

using mox::testing::TestGame;

struct ModeCase {
  int mode;
  bool easyBlock;
  bool easyNormalBlock;
  bool easyWalker;
};

TEST(Debugmake, PlaysOnEveryModeWithTheBlocksAndWalkersOfThatMode) {
  for (const ModeCase c : {ModeCase{0, true, true, false}, ModeCase{1, false, true, true},
                           ModeCase{2, false, false, true}, ModeCase{3, false, false, true}}) {
    SCOPED_TRACE(c.mode);
    TestGame game;
    game.store().SetInt(save_keys::kLevel, c.mode);
    CallStage1Script::level = c.mode;
    game.log().StartCapture();
    ASSERT_TRUE(game.LoadScene("debugmake"));
    game.RunSeconds(1);
    for (const auto& line : game.log().Captured()) EXPECT_EQ(line.find("error"), std::string::npos) << line;
    auto* engine = &game.engine();
    EXPECT_EQ(engine->Find("EasyStep") != nullptr, c.easyBlock);
    EXPECT_EQ(engine->Find("EasyNormalStep0") != nullptr, c.easyNormalBlock);
    EXPECT_EQ(engine->Find("WalkerEasy") != nullptr, c.easyWalker);
    EXPECT_NE(engine->Find("EnemyShot"), nullptr) << "the shooter fires from the start";
    EXPECT_NE(engine->Find("CannonShot"), nullptr) << "so does the cannon";
  }
}

}  // namespace
