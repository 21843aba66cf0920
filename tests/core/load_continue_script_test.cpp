#include "core/load_continue_script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/save_keys.h"
#include "core/save_level_script.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

struct ContinueFixture : ::testing::Test {
  // Declared before game, so that the folder outlives the game running from it.
  TempDir data;
  std::unique_ptr<TestGame> game;

  // Can be called repeatedly in one test: the new game is built first and then replaces the old
  // one. The settings file must be written before that, and its one-second video sets the time
  // scale of the waits below.
  void Boot(bool adsNeverReady = false) {
    CopyGameData(data, {"Title", "DebugTitle", "L12", "Stage1", "Continue", "ContinueAds"});
    data.Write("build_settings.json", std::string(R"({"storePageLink": "https://moxquest.example/store",
      "adsGameId": "moxquest-test", "rewardedVideoSeconds": 1, "adsNeverReady": )") +
                                          (adsNeverReady ? "true" : "false") + "}");
    game = std::make_unique<TestGame>(data.path());
    ASSERT_TRUE(game->LoadSceneJson(
        R"({"entities": [{"name": "TestChoices", "behaviours": [{"type": "LoadContinueScript"}]}]})",
        "Continue"));
    game->RunFrames(1);
  }
  void Choose(int code) { game->Find("TestChoices").Get<LoadContinueScript>()->StringArgFunction(code); }
  // Only queues the click; it takes effect in the frames the test runs next.
  void ClickSkip() {
    std::istringstream in("0 click Ads Skip\n");
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(in, "skip", errors);
    ASSERT_TRUE(script);
    game->engine().System<mox::Input>()->Play(std::move(*script));
  }
  const std::string& Scene() { return game->engine().ActiveScene(); }
  mox::SaveStore& store() { return game->store(); }
};

TEST_F(ContinueFixture, PlainChoicesGoWhereTheyShouldAndResetOnlyWhatTheySay) {
  struct Case {
    int code;
    const char* name;
    const char* scene;
    const char* continuePoint;
    int coin;
  };
  // From L12 with 12 coins, code 1 keeps both, code 0 drops to L11 and 0 coins, and code 4 gives
  // L11 and 30. Code 2 keeps the coins, and the name Quill turns Title into DebugTitle and moves
  // the continue point to L11.
  for (const Case& c : {Case{1, "Mox", "L12", "L12", 12}, Case{0, "Mox", "Title", "L11", 0},
                        Case{0, "Quill", "DebugTitle", "L11", 0}, Case{2, "Mox", "Title", "L12", 12},
                        Case{2, "Quill", "DebugTitle", "L11", 12}, Case{4, "Mox", "Stage1", "L11", 30}}) {
    SCOPED_TRACE(c.code);
    SCOPED_TRACE(c.name);
    Boot();
    store().SetString(save_keys::kScene, "L12");
    store().SetString(save_keys::kName, c.name);
    store().SetInt(save_keys::kCoin, 12);
    // A static member beside the store, so it has to be set separately from the saved scene.
    SaveLevelScript::Continue = "L12";
    Choose(c.code);
    game->RunFrames(1);
    EXPECT_EQ(Scene(), c.scene);
    EXPECT_EQ(store().GetString(save_keys::kScene, ""), c.continuePoint);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store().GetInt(save_keys::kCoin, -1), c.coin);
  }
}

TEST_F(ContinueFixture, AFinishedVideoGrantsAContinueAtTheLastRecordedScene) {
  Boot();
  SaveLevelScript::Continue = "L12";
  store().SetInt(save_keys::kScore, 900);
  Choose(5);
  EXPECT_TRUE(game->Find("TestChoices").Get<LoadContinueScript>()->seeingAds);
  game->RunSeconds(0.5);
  EXPECT_EQ(Scene(), "Continue") << "nothing happens before the video has played";
  ASSERT_TRUE(game->RunUntil([&] { return Scene() == "L12"; }, 3));
  // The log is where the grant can still be seen, as the stored value is back to 0 by the time L12
  // is active.
  EXPECT_TRUE(game->log().Contains("Ads=1"));
  EXPECT_EQ(store().GetInt(save_keys::kCoin, -1), 30);
  EXPECT_EQ(store().GetInt(save_keys::kScore, -1), 0);
  EXPECT_EQ(store().GetInt(save_keys::kAds, -1), 0) << "the grant is used up by the scene change";
}

TEST_F(ContinueFixture, ASkippedVideoReturnsToTheTitleWithTheRefusalCodeOfTheClearRecord) {
  for (int cleared : {0, 2}) {
    SCOPED_TRACE(cleared);
    Boot();
    store().SetInt(save_keys::kClearLevel, cleared);
    Choose(3);
    game->RunFrames(1);
    Choose(1);  // blocked while the video shows
    game->RunFrames(1);
    EXPECT_EQ(Scene(), "Continue");
    ClickSkip();
    ASSERT_TRUE(game->RunUntil([&] { return Scene() == "Title"; }, 3));
    EXPECT_TRUE(game->log().Contains("The ad was skipped before reaching the end."));
    // The refusal is already used up here; its value for each clear record is checked in the next
    // test, while no continue screen is there to consume it.
    EXPECT_EQ(store().GetInt(save_keys::kAds, -1), 0);
  }
}

TEST_F(ContinueFixture, AVideoOutcomeOutlivesItsScreenAndTheNextContinueScreenActsOnIt) {
  for (int cleared : {0, 3}) {
    SCOPED_TRACE(cleared);
    Boot();
    store().SetInt(save_keys::kClearLevel, cleared);
    Choose(3);
    game->RunFrames(1);
    game->engine().LoadScene("L12");  // the screen is gone before the player skips
    game->RunFrames(1);
    ClickSkip();
    ASSERT_TRUE(game->RunUntil([&] { return store().GetInt(save_keys::kAds, 0) != 0; }, 3));
    // A skip is stored as 3 when the clear record is 0 and as 2 when it is 3.
    EXPECT_EQ(store().GetInt(save_keys::kAds, 0), cleared == 3 ? 2 : 3);
    ASSERT_TRUE(game->LoadSceneJson(
        R"({"entities": [{"name": "TestChoices", "behaviours": [{"type": "LoadContinueScript"}]}]})",
        "Continue"));
    game->RunFrames(1);
    EXPECT_EQ(Scene(), "Title");
    EXPECT_EQ(store().GetInt(save_keys::kAds, -1), 0);
  }
}

TEST_F(ContinueFixture, AVideoThatIsNeverReadyLeavesTheVideoChoicesInert) {
  Boot(true);
  Choose(3);
  Choose(5);
  EXPECT_FALSE(game->Find("TestChoices").Get<LoadContinueScript>()->seeingAds);
  // Longer than the one-second video, so one that had started after all would have ended by now.
  game->RunSeconds(1.5);
  EXPECT_EQ(Scene(), "Continue");
  EXPECT_EQ(store().GetInt(save_keys::kAds, -1), -1) << "no video, no outcome";
  Choose(6);
  game->RunFrames(1);
  EXPECT_EQ(Scene(), "Continue");
  // The scene name is the same before and after the load, so only the disappearance of the test's
  // own entity proves that it happened.
  EXPECT_EQ(game->engine().Find("TestChoices"), nullptr)
      << "choice 6 loads the continue screen of this build afresh";
}

}  // namespace
