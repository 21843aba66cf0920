/*
 * Checks how the save store follows a story run: starting it, moving the continue point from scene
 * to scene, continuing after a game over, counting clears and erasing records. The fixture loads a
 * scene with the recorder and a new-game holder and runs one frame, so both are at work before a
 * test changes scene. Tests then read the store and the static fields CallStage1Script::level and
 * SaveLevelScript::Continue.
 */
#include <gtest/gtest.h>

#include "core/call_stage1_script.h"
#include "core/gameover_continue_script.h"
#include "core/save_date_eraser.h"
#include "core/save_keys.h"
#include "core/save_level_script.h"
#include "harness/test_game.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

// These are the scenes the tests really travel to. LOADING, RESULT, Settings and GameoverContinue
// need no entry, as they serve only as names for inline JSON.
const std::vector<std::string> kScenes{"Level1",     "L11",    "L18", "L1000",      "Title",    "Laaa",
                                       "DebugTitle", "Stage1", "L12", "SaveDelete", "gameover", "Continue"};

// NewGame carries survivesLoads so that it outlives ordinary scene changes. Without it, its
// absence after gameover would prove nothing.
const char* kRecorderScene =
    R"({"entities": [{"name": "Recorder", "behaviours": [{"type": "SaveLevelScript"}]},
  {"name": "NewGame", "survivesLoads": true, "behaviours": [{"type": "CallStage1Script"}]}]})";

struct StoryFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;
  void SetUp() override {
    CopyGameData(data, kScenes);
    Restart();
  }
  void Restart() {
    game = std::make_unique<TestGame>(data.path());
    ASSERT_TRUE(game->LoadSceneJson(kRecorderScene, "LOADING"));
    game->RunFrames(1);
  }
  void Enter(const std::string& scene) {
    game->engine().LoadScene(scene);
    game->RunFrames(2);
    // A failure here ends only this helper, and the test itself runs on in the wrong scene.
    ASSERT_EQ(game->engine().ActiveScene(), scene);
  }
  mox::SaveStore& store() { return game->store(); }
};

TEST_F(StoryFixture, NewGameRecordsLevel1AndItsActLabel) {
  // The argument is the mode: 2 ends up both in the store and in the static level, while coins,
  // score and misses get fixed starting values.
  game->Find("NewGame").Get<CallStage1Script>()->StringArgFunction(2);
  game->RunFrames(2);
  EXPECT_EQ(game->engine().ActiveScene(), "Level1");
  EXPECT_EQ(store().GetInt(save_keys::kLevel, -1), 2);
  EXPECT_EQ(store().GetInt(save_keys::kCoin, -1), 30);
  EXPECT_EQ(store().GetInt(save_keys::kScore, -1), 0);
  EXPECT_EQ(store().GetInt(save_keys::kMiss, -1), 0);
  EXPECT_EQ(CallStage1Script::level, 2);
  EXPECT_EQ(store().GetString(save_keys::kScene, ""), "Level1");
  EXPECT_EQ(store().GetString(save_keys::kLevelAct, ""), "LEVEL1-Act1");
  EXPECT_TRUE(game->log().Contains("LEVEL=2"));
}

TEST_F(StoryFixture, ContinuePointFollowsStoryScenesAndIgnoresMenus) {
  // L18 brings the label LEVEL1-Act2. L11 has none of its own, so it moves the continue point but
  // leaves that label standing.
  Enter("L18");
  Enter("L11");
  EXPECT_EQ(store().GetString(save_keys::kScene, ""), "L11");
  EXPECT_EQ(store().GetString(save_keys::kLevelAct, ""), "LEVEL1-Act2")
      << "an unlabelled scene keeps the label";
  Enter("L12");
  Enter("Title");
  EXPECT_EQ(SaveLevelScript::Continue, "L12") << "menus leave the continue point alone";
  // Unlike Title, DebugTitle is recorded as a continue point.
  Enter("DebugTitle");
  EXPECT_EQ(store().GetString(save_keys::kScene, ""), "DebugTitle");
  // Clearing writes L11 rather than removing the key, which start-up treats as having no continue
  // point.
  Enter("L1000");
  EXPECT_EQ(store().GetString(save_keys::kScene, ""), "L11")
      << "the practice course clears the continue point";
  EXPECT_EQ(store().GetString(save_keys::kLevelAct, ""), "LEVEL1-Act2");
  Enter("Laaa");
  EXPECT_EQ(store().GetString(save_keys::kLevelAct, ""), "LEVEL2B-Act3");
}

TEST_F(StoryFixture, RecorderLogsTheModeByName) {
  for (auto [mode, name] :
       std::vector<std::pair<int, std::string>>{{0, "EASY"}, {3, "CHAOS"}, {7, "ERROR!!"}}) {
    store().SetInt(save_keys::kLevel, mode);
    // The scene is loaded again for each mode so that a fresh recorder reads the changed value; 7
    // has no name and is logged as ERROR!!.
    ASSERT_TRUE(game->LoadSceneJson(kRecorderScene, "LOADING"));
    game->RunFrames(1);
    EXPECT_TRUE(game->log().Contains("LEVEL = " + name)) << mode;
  }
}

TEST_F(StoryFixture, GameoverContinueRestartsAtTheDeclaredSceneOrStage1) {
  ASSERT_TRUE(game->LoadSceneJson(
      R"({"entities": [{"name": "G", "behaviours": [{"type": "GameoverContinueScript"}]}]})",
      "GameoverContinue"));
  game->RunFrames(1);
  // Argument 1 continues the run and refills the coins to 30; with no scene declared the restart
  // falls back to Stage1.
  game->Find("G").Get<GameoverContinueScript>()->StringArgFunction(1);
  game->RunFrames(1);
  EXPECT_EQ(game->engine().ActiveScene(), "Stage1") << "ContinueLevel was never written";
  EXPECT_EQ(store().GetInt(save_keys::kCoin, -1), 30);

  // The behaviour declares the scene it stands in, so the name given to this inline scene, L18, is
  // what gets stored.
  ASSERT_TRUE(game->LoadSceneJson(
      R"({"entities": [{"name": "Here", "behaviours": [{"type": "SaveContinueLevelScript"}]}]})", "L18"));
  game->RunFrames(1);
  EXPECT_EQ(store().GetString(save_keys::kContinueLevel, ""), "L18");
  ASSERT_TRUE(game->LoadSceneJson(
      R"({"entities": [{"name": "G", "behaviours": [{"type": "GameoverContinueScript"}]}]})",
      "GameoverContinue"));
  game->RunFrames(1);
  EXPECT_EQ(game->Find("G").Get<GameoverContinueScript>()->Level, "L18");
  // Argument 0 gives up: the game goes to the title and the continue point falls back to L11.
  game->Find("G").Get<GameoverContinueScript>()->StringArgFunction(0);
  game->RunFrames(1);
  EXPECT_EQ(game->engine().ActiveScene(), "Title");
  EXPECT_EQ(store().GetString(save_keys::kScene, ""), "L11");
}

TEST_F(StoryFixture, ClearsCountPerModeAndRaiseTheHighestModeCleared) {
  // Plays one clear: the mode must be in the store before the result scene's behaviour counts it.
  // Calls with 0, 2 and 1 take the highest mode from 0 to 2, where it stays.
  auto clear = [&](int mode) {
    store().SetInt(save_keys::kLevel, mode);
    ASSERT_TRUE(game->LoadSceneJson(
        R"({"entities": [{"name": "C", "behaviours": [{"type": "ClearedLevelSaveScript"}]}]})", "RESULT"));
    game->RunFrames(1);
  };
  clear(0);
  EXPECT_EQ(store().GetInt("MODE0STAR", -1), 1);
  EXPECT_EQ(store().GetInt(save_keys::kClearLevel, -1), 0);
  clear(2);
  clear(1);
  EXPECT_EQ(store().GetInt(save_keys::kClearLevel, -1), 2) << "a lower mode does not lower it";
  EXPECT_EQ(store().GetInt("MODE1STAR", -1), 1);
  clear(9);
  EXPECT_EQ(store().GetInt("MODE9STAR", -1), 1) << "an unknown mode counts under its own key";
}

// Values that differ from the defaults are stored first, so a reset shows: the high score goes
// from 99999 to 50000, the name from Quill to Mox, the endless record from 412.5 to 0. The scene,
// the coins and the made course must come through unchanged.
TEST_F(StoryFixture, EraseResetsRecordsButKeepsTheContinuePointAndRuns) {
  store().SetString(save_keys::kScene, "L12");
  store().SetInt(save_keys::kEasyHigh, 99999);
  store().SetString(save_keys::kName, "Quill");
  store().SetInt(save_keys::kCoin, 12);
  store().SetFloat(save_keys::Endless(3), 412.5f);
  store().SetString(save_keys::Make(2), "course");
  ASSERT_TRUE(game->LoadSceneJson(
      R"({"entities": [{"name": "E", "behaviours": [{"type": "SaveDateEraser"}]}]})", "Settings"));
  game->Find("E").Get<SaveDateEraser>()->StringArgFunction();
  game->RunFrames(1);
  EXPECT_EQ(game->engine().ActiveScene(), "SaveDelete");
  EXPECT_TRUE(game->log().Contains("Delete"));
  EXPECT_EQ(store().GetInt(save_keys::kEasyHigh, 0), 50000);
  EXPECT_EQ(store().GetString(save_keys::kName, ""), "Mox");
  EXPECT_FLOAT_EQ(store().GetFloat(save_keys::Endless(3), -1), 0);
  // The test never set this key, so reading 1 instead of the fallback -1 shows that erasing writes
  // it.
  EXPECT_FLOAT_EQ(store().GetFloat(save_keys::kGyro, -1), 1);
  EXPECT_EQ(store().GetString(save_keys::kScene, ""), "L12");
  EXPECT_EQ(store().GetInt(save_keys::kCoin, 0), 12);
  EXPECT_EQ(store().GetString(save_keys::Make(2), ""), "course");
}

TEST_F(StoryFixture, NewGameHolderLeavesOnMenusAndReadsTheModeOnContinue) {
  // Stored after the holder's first frame, so the 3 can reach the static level only by being read
  // again on the Continue scene.
  store().SetInt(save_keys::kLevel, 3);
  Enter("Continue");
  EXPECT_EQ(CallStage1Script::level, 3);
  Enter("gameover");
  game->RunFrames(1);
  EXPECT_EQ(game->engine().Find("NewGame"), nullptr);
}

}  // namespace
