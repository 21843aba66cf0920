// The story's sections played on NORMAL and on EASY by the input scripts beside this test, each from its
// start: the script clears the section and the game itself loads the next one, through its door, orb or boss.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "data/scenes/story_sections.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace {

using mox::testing::PlayStoryScript;
using mox::testing::Section;
using mox::testing::StorySections;
using mox::testing::TestGame;

class StorySection : public ::testing::TestWithParam<Section> {};

TEST_P(StorySection, OnNormalAndEasyItsScriptLeadsTheGameIntoTheNextScene) {
  const Section& s = GetParam();
  for (const int mode : {1, 0}) {
    SCOPED_TRACE(std::string(s.scene) + " by " + s.script + " on mode " + std::to_string(mode));
    TestGame game;
    game.store().SetInt(save_keys::kLevel, mode);
    CallStage1Script::level = mode;
    ASSERT_TRUE(game.LoadScene(s.scene));
    auto& engine = game.engine();
    ASSERT_TRUE(PlayStoryScript(engine, s.script)) << s.script;
    game.RunUntil([&] { return engine.ActiveScene() != s.scene; }, 60);
    EXPECT_EQ(engine.ActiveScene(), s.next);
  }
}

INSTANTIATE_TEST_SUITE_P(Story, StorySection, ::testing::ValuesIn(StorySections()),
                         [](const auto& info) { return std::string(info.param.scene); });

// The story's start on NORMAL: from start-up through the title and the mode selection, level 1 played by
// its rhythm ends on the card of level 2, with the run's mode saved.
TEST(StoryRun, LevelOneOnNormalFromStartUpReachesTheCardOfLevelTwo) {
  TestGame game;
  ASSERT_TRUE(game.LoadScene("LOADING"));
  auto& engine = game.engine();
  ASSERT_TRUE(PlayStoryScript(engine, "meadow_normal.script"));
  EXPECT_TRUE(game.RunUntil([&] { return engine.ActiveScene() == "Level2"; }, 200));
  EXPECT_EQ(game.store().GetInt(save_keys::kLevel, -1), 1);
}

}  // namespace
