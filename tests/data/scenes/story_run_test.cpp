// The story's sections played on NORMAL and on EASY by the input scripts beside this test, each from its
// start: the script clears the section and the game itself loads the next one, through its door, orb or boss.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace {

using mox::testing::TestGame;

struct Section {
  const char* scene;
  const char* script;
  const char* next;
};

const Section kSections[] = {
    {"L22", "walk_jump_shoot.script", "L23"},
    {"L24", "dash_jump_shoot.script", "L25"},
    {"L29", "dash_hop.script", "L210"},
    {"L213", "dash_hop.script", "Level3"},
    {"L31", "dash_jump_shoot.script", "L32"},
    {"L32", "dash_jump_shoot.script", "L33"},
    {"L33", "switch_hops.script", "L34"},
    {"L34", "dash_jump_shoot.script", "L35"},
    {"L35", "dash_shoot_then_jump.script", "L36"},
    {"L36", "dash_jump_shoot.script", "L37"},
    {"L37", "walk_jump_shoot.script", "L38"},
    {"L38", "dash_hop.script", "L39"},
    {"L39", "guardian_stand_and_shoot.script", "L310"},
    {"L310", "dash_jump_shoot.script", "L311"},
    {"L311", "walk_jump_shoot.script", "L312"},
    {"L312", "dash_jump_shoot.script", "L313"},
    {"L313", "walk_hop_shoot.script", "Level4"},
    {"L43", "dash_hop.script", "L44"},
    {"L444", "dash_jump_shoot.script", "Level5"},
    {"L51", "last_boss_walk_up_and_shoot.script", "Level6"},
};

void Play(mox::Engine& engine, const std::string& name) {
  std::ifstream file(std::string(MOX_SOURCE_DATA_DIR) + "/../tests/data/scenes/" + name);
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(file, name, errors);
  ASSERT_TRUE(script) << name;
  engine.System<mox::Input>()->Play(std::move(*script));
}

void PrintTo(const Section& s, std::ostream* os) {
  *os << s.scene;
}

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
    Play(engine, s.script);
    game.RunUntil([&] { return engine.ActiveScene() != s.scene; }, 60);
    EXPECT_EQ(engine.ActiveScene(), s.next);
  }
}

INSTANTIATE_TEST_SUITE_P(Story, StorySection, ::testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.scene); });

// The story's start on NORMAL: from start-up through the title and the mode selection, level 1 played by
// its rhythm ends on the card of level 2, with the run's mode saved.
TEST(StoryRun, LevelOneOnNormalFromStartUpReachesTheCardOfLevelTwo) {
  TestGame game;
  ASSERT_TRUE(game.LoadScene("LOADING"));
  std::ifstream file(std::string(MOX_SOURCE_DATA_DIR) + "/../tests/data/scenes/meadow_normal.script");
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(file, "meadow_normal.script", errors);
  ASSERT_TRUE(script);
  auto& engine = game.engine();
  engine.System<mox::Input>()->Play(std::move(*script));
  EXPECT_TRUE(game.RunUntil([&] { return engine.ActiveScene() == "Level2"; }, 200));
  EXPECT_EQ(game.store().GetInt(save_keys::kLevel, -1), 1);
}

}  // namespace
