#include "core/sound_controller.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "platform/audio/audio_source.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

// A scene player made in "Boot" (as "LOADING" makes one), with a table for three scenes.
constexpr const char* kBoot = R"({"entities": [{"name": "Music", "audio": {"loop": true, "volume": 0},
  "behaviours": [{"type": "SoundController", "fields": {"MasterVolume": 0.5, "BGMList": [
    {"key": "Title", "clip": "title"}, {"key": "Settings", "clip": "menu"}, {"key": "Title", "clip": "menu"},
    {"key": "Manual", "clip": "title"}]}}]}]})";

struct SceneMusic : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;
  void SetUp() override {
    CopyGameData(data);
    // Empty rooms under the screens' names: only their names matter to the music.
    for (const char* scene : {"Title", "Settings", "Manual", "SoundTest"})
      data.Write(std::string("scenes/") + scene + ".json", R"({"entities": []})");
    game = std::make_unique<TestGame>(data.path());
    ASSERT_TRUE(game->LoadSceneJson(kBoot, "Boot")) << ::testing::PrintToString(game->log().Captured());
  }
  mox::Engine& engine() { return game->engine(); }
  SoundController& controller() { return *engine().Find("Music")->Get<SoundController>(); }
  mox::AudioSource& source() { return *engine().Find("Music")->Component<mox::AudioSource>(); }
  std::string Playing() { return source().IsPlaying() && source().Clip() ? source().Clip()->name : ""; }
  void Load(const std::string& scene) {
    engine().LoadScene(scene);
    game->RunFrames(1);
  }
};

TEST_F(SceneMusic, FadeTakesTwentyFourStepsFromHalfAndComesBackJustBelowTheMasterVolume) {
  source().SetVolume(0.5f);
  int out = 0;
  while (controller().Fade(-0.02f)) ++out;
  EXPECT_EQ(out, 24);
  EXPECT_GT(source().Volume(), 0);
  EXPECT_LE(source().Volume(), 0.02f);
  EXPECT_FALSE(controller().Fade(-0.02f)) << "the volume never reaches 0";
  while (controller().Fade(0.02f)) {
  }
  EXPECT_GE(source().Volume(), 0.48f);
  EXPECT_LT(source().Volume(), 0.5f);
}

TEST_F(SceneMusic, LookupTakesTheFirstRowOfTheScene) {
  EXPECT_EQ(controller()["Title"].name, "title");
  EXPECT_EQ(controller()["Settings"].name, "menu");
  EXPECT_TRUE(controller()["Nowhere"].Empty());
}

TEST_F(SceneMusic, ALoadFadesOutWaitsASecondAndFadesTheNewScenesClipInFromItsStart) {
  Load("Title");
  game->RunSeconds(5);
  ASSERT_EQ(Playing(), "title");
  EXPECT_GE(source().Volume(), 0.48f);
  EXPECT_NE(engine().Find("Music"), nullptr) << "the player is kept across loads";

  Load("Settings");
  game->RunSeconds(1.2);
  EXPECT_NEAR(source().Volume(), 0.48f - 0.02f * 12, 0.03f) << "0.02 every tenth of a second";
  EXPECT_EQ(Playing(), "title") << "the old clip plays on under the fade";
  game->RunSeconds(1.2);
  EXPECT_LE(source().Volume(), 0.02f);
  game->RunSeconds(0.8);
  EXPECT_EQ(Playing(), "title") << "a second at the bottom before the change";
  game->RunSeconds(0.2);
  EXPECT_EQ(Playing(), "menu");
  EXPECT_LT(source().Time(), 0.15f);
  game->RunSeconds(2.4);
  EXPECT_GE(source().Volume(), 0.48f);
  EXPECT_LT(source().Volume(), 0.5f);
}

TEST_F(SceneMusic, TheSameClipStartsAgainAndAnUnlistedSceneFallsSilent) {
  Load("Title");
  game->RunSeconds(8);
  Load("Manual");
  game->RunSeconds(4);
  EXPECT_EQ(Playing(), "title");
  EXPECT_LT(source().Time(), 1.0f) << "restarted, though both scenes list the title theme";
  Load("SoundTest");
  game->RunSeconds(4);
  EXPECT_EQ(Playing(), "");
}

TEST_F(SceneMusic, LoadsInQuickSuccessionEndOnTheLastScenesMusicAtFullVolume) {
  // Title's fade-in is under way when Settings comes, and Manual follows during that fade-out: a second
  // fade running beside the first would hold the volume still between them for ever.
  Load("Title");
  game->RunSeconds(1.6);
  Load("Settings");
  game->RunSeconds(0.35);
  Load("Manual");
  game->RunSeconds(7);
  EXPECT_EQ(Playing(), "title");
  EXPECT_GE(source().Volume(), 0.48f);
  EXPECT_LT(source().Volume(), 0.5f);
}

TEST(SceneMusicAtStartUp, LoadingMakesOneMusicPlayerThatPlaysTheTitleTheme) {
  TempDir data;
  CopyGameData(data);
  TestGame game(data.path());
  ASSERT_TRUE(game.LoadScene("LOADING"));
  ASSERT_TRUE(game.RunUntil([&] { return game.engine().ActiveScene() == "Title"; }, 10));
  game.RunSeconds(4);
  int players = 0;
  mox::Entity* music = nullptr;
  for (mox::Entity* e : game.engine().AllEntities())
    if (e->Get<SoundController>()) {
      ++players;
      music = e;
    }
  ASSERT_EQ(players, 1);
  auto* source = music->Component<mox::AudioSource>();
  ASSERT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Clip()->name, "title");
  for (const auto& line : game.log().Captured()) EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

}  // namespace
