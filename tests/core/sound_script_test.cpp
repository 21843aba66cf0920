#include "core/sound_script.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/audio/audio_source.h"
#include "stage/orb_script.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

// Made in "Boot", as "LOADING" makes the level tracks: FIELDS are added to the level music's SoundScript,
// and the scene music plays the title theme in "Title".
std::string Boot(const std::string& fields) {
  return R"({"entities": [
    {"name": "Scene Music", "audio": {"loop": true, "volume": 0},
     "behaviours": [{"type": "SoundController", "fields": {"BGMList": [{"key": "Title", "clip": "title"}]}}]},
    {"name": "Level Music", "audio": {"clip": "meadow", "loop": true, "volume": 0.5},
     "behaviours": [{"type": "SoundScript", "fields": {"LEVELSTART": "L11", "LEVELSTART7": "L12",
       "LEVELSTART15": "L13", "LEVELCHANGESTART": "L18", "LEVELEND1": "Level2", "LEVELEND13": "L13")" +
         (fields.empty() ? "" : ", " + fields) + "}}]}]}";
}

struct LevelMusic : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;
  void SetUp() override {
    CopyGameData(data);
    for (const char* scene : {"Title", "gameover", "L11", "L12", "L13", "L18", "L21", "L31", "L41", "Level2"})
      data.Write(std::string("scenes/") + scene + ".json", R"({"entities": []})");
    game = std::make_unique<TestGame>(data.path());
  }
  void Start(const std::string& fields = "") {
    ASSERT_TRUE(game->LoadSceneJson(Boot(fields), "Boot"))
        << ::testing::PrintToString(game->log().Captured());
    game->RunFrames(1);
  }
  mox::Engine& engine() { return game->engine(); }
  mox::AudioSource& track() { return *engine().Find("Level Music")->Component<mox::AudioSource>(); }
  SoundScript& script() { return *engine().Find("Level Music")->Get<SoundScript>(); }
  void Load(const std::string& scene, double seconds = 0.1) {
    engine().LoadScene(scene);
    game->RunSeconds(seconds);
  }
};

TEST_F(LevelMusic, StartsFromTheBeginningInItsStartScenesAndPlaysOnThroughThem) {
  Start();
  EXPECT_FALSE(track().IsPlaying()) << "silent until a start scene";
  for (const char* scene : {"L11", "L12"}) {
    SCOPED_TRACE(scene);
    Load(scene, 2);
    EXPECT_TRUE(track().IsPlaying());
  }
  EXPECT_NEAR(track().Time(), 4.0, 0.1) << "started in L11, not again in L12";
  EXPECT_NE(engine().Find("Level Music"), nullptr) << "kept across loads";
}

TEST_F(LevelMusic, StopsInItsEndScenesAtGameOverAndInTheFirstSectionsWhenMarked) {
  struct Case {
    const char* scene;
    bool stage1;
    bool stops;
  };
  for (const Case c : {Case{"Level2", false, true}, Case{"gameover", false, true}, Case{"L21", true, true},
                       Case{"L31", true, true}, Case{"L41", true, true}, Case{"L21", false, false},
                       Case{"Title", true, false}}) {
    SCOPED_TRACE(std::string(c.scene) + (c.stage1 ? " with stage1" : ""));
    game = std::make_unique<TestGame>(data.path());
    Start(c.stage1 ? R"("stage1": true)" : "");
    Load("L11", 1);
    Load(c.scene);
    EXPECT_EQ(track().IsPlaying(), !c.stops);
    EXPECT_EQ(script().one, c.stops);
    if (!c.stops) continue;
    Load("L12", 0.5);
    EXPECT_TRUE(track().IsPlaying());
    EXPECT_NEAR(track().Time(), 0.5, 0.05) << "a start scene after a stop plays the track from its beginning";
  }
}

TEST_F(LevelMusic, TheNameZeKPVSilencesTheLevelTrackOnlyAndStopsStillApply) {
  game->store().SetString(save_keys::kName, "ZeKPV");
  Start();
  Load("Title", 5);
  auto* scene = engine().Find("Scene Music")->Component<mox::AudioSource>();
  EXPECT_TRUE(scene->IsPlaying()) << "the scene music plays for every name";
  Load("L11", 1);
  EXPECT_FALSE(track().IsPlaying());
  track().Play();  // as if it had started before the name changed
  script().one = false;
  Load("Level2");
  EXPECT_FALSE(track().IsPlaying());
  EXPECT_TRUE(script().one);

  game = std::make_unique<TestGame>(data.path());
  Start();
  game->store().SetString(save_keys::kName, "ZeKPV");
  Load("L11");
  EXPECT_TRUE(track().IsPlaying()) << "the name is read when the track last started or ended";
  Load("gameover");
  Load("L11");
  EXPECT_FALSE(track().IsPlaying()) << "game over read the new name";
}

TEST_F(LevelMusic, AGoalOrbStopsTheTrackAndAnActChangeStartsItAgainInItsScene) {
  Start();
  Load("L11");
  Load("L18", 1);
  ASSERT_TRUE(track().IsPlaying());
  OrbScript::touched = true;
  game->RunFrames(2);
  EXPECT_FALSE(track().IsPlaying());
  OrbScript::touched = false;
  game->RunSeconds(0.5);
  EXPECT_FALSE(track().IsPlaying()) << "L18 starts the track only during an act change";
  OrbScript::actcomp = true;
  game->RunFrames(1);
  OrbScript::actcomp = false;
  game->RunSeconds(1);
  EXPECT_TRUE(track().IsPlaying());
  EXPECT_NEAR(track().Time(), 1.0, 0.05);
}

TEST_F(LevelMusic, ASceneThatBothStartsAndStopsTheTrackLeavesItSilent) {
  Start();
  Load("L13", 1);
  EXPECT_FALSE(track().IsPlaying());
  EXPECT_TRUE(script().one);
}

TEST_F(LevelMusic, LoopGoesBackToItsStartSeamlesslyAndALoopPastTheEndNeverJumps) {
  Start(R"("loop": true, "loopstart": 10, "loopfinish": 20)");
  Load("L11", 25);
  EXPECT_NEAR(track().Time(), 15.0, 0.05);
  EXPECT_NEAR(script().timenow, track().Time(), 0.05);

  game = std::make_unique<TestGame>(data.path());
  Start(R"("loop": true, "loopstart": 10, "loopfinish": 60)");
  const double length = track().Clip()->Length();
  Load("L11", length + 1);
  EXPECT_TRUE(track().IsPlaying());
  EXPECT_NEAR(track().Time(), 1.0, 0.05) << "the whole clip loops as its source says";
}

}  // namespace
