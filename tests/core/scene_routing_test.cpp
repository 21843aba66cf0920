/*
 * Checks which scene the game moves to and how long it waits, measured in engine time. The fixture
 * puts chosen scenes into a temporary data directory; each test loads inline JSON under a real
 * scene name, lets frames run and reads the active scene. What start-up does depends on the stored
 * continue point and on OS::And2, so both are set before its screen is loaded.
 */
#include <gtest/gtest.h>

#include "core/call_scene_debug_button.h"
#include "core/os.h"
#include "core/save_keys.h"
#include "harness/test_game.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

// data is declared before game because members are destroyed in reverse order: the directory must
// outlast the game that uses it.
struct RoutingFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;
  void SetUp() override {
    CopyGameData(data, {"Title", "Continue", "ContinueAds", "startup", "Manual", "Settings", "L12", "L13"});
    // The name inside the template is the one the masked button's test later passes to Find.
    data.Write("templates/TestMask.json", R"({"name": "TestMask"})");
    game = std::make_unique<TestGame>(data.path());
  }
  // The start-up screen after the recorder has read the continue point, as start-up does.
  void StartUpScreen() {
    ASSERT_TRUE(
        game->LoadSceneJson(R"({"entities": [{"name": "Rec", "behaviours": [{"type": "SaveLevelScript"}]},
      {"name": "Start", "behaviours": [{"type": "CallTitleAtFirstScript"}]}]})",
                            "startup"));
  }
  // FROM must be the active scene at the call, or the wait ends at once with a time near 0. If
  // nothing changes within 10 s the expectation fails, but the elapsed time is still returned.
  double SecondsUntilLeaving(const std::string& from) {
    const double t0 = game->engine().GetTime().time;
    EXPECT_TRUE(game->RunUntil([&] { return game->engine().ActiveScene() != from; }, 10));
    return game->engine().GetTime().time - t0;
  }
};

TEST_F(RoutingFixture, FreshStoreGoesToTheTitleAfterFiveSeconds) {
  StartUpScreen();
  EXPECT_NEAR(SecondsUntilLeaving("startup"), 5.0, 0.05);
  EXPECT_EQ(game->engine().ActiveScene(), "Title");
  EXPECT_FLOAT_EQ(game->store().GetFloat(save_keys::kGyro, -1), 1) << "the tilt factor is stored back";
}

TEST_F(RoutingFixture, AContinuePointGoesToTheContinueScreenOfTheBuildAfterThreeSeconds) {
  for (bool ads : {false, true}) {
    SCOPED_TRACE(ads);
    game = std::make_unique<TestGame>(data.path());
    game->store().SetString(save_keys::kScene, "L12");
    // The inline start-up scene holds no OS behaviour, so the flag is set by hand.
    OS::And2 = ads;
    StartUpScreen();
    EXPECT_NEAR(SecondsUntilLeaving("startup"), 3.0, 0.05);
    EXPECT_EQ(game->engine().ActiveScene(), ads ? "ContinueAds" : "Continue");
  }
}

TEST_F(RoutingFixture, SceneButtonLoadsAtOnceOrBehindItsMaskAfterItsTime) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
    {"name": "Plain", "behaviours": [{"type": "CallSceneDebugButton"}]},
    {"name": "Masked", "position": [2, 3], "behaviours": [{"type": "CallSceneDebugButton",
      "fields": {"mask": "TestMask", "time": 1.0}}]}]})",
                                  "Title"));
  game->RunFrames(1);
  auto* masked = game->Find("Masked").Get<CallSceneDebugButton>();
  masked->StringArgFunction("L12");
  ASSERT_NE(game->engine().Find("TestMask"), nullptr);
  EXPECT_EQ(game->engine().Find("TestMask")->Position(), (mox::Vec2{2, 3}));
  game->RunSeconds(0.5);
  // The first call at 0 s made the load due at 1.0 s. This one at 0.5 s replaces only the scene
  // name: at 1.05 s the first load is done and goes to L13, while a wait counted from the second
  // call would end at 1.5 s.
  masked->StringArgFunction("L13");
  EXPECT_EQ(game->engine().ActiveScene(), "Title");
  game->RunSeconds(0.55);
  EXPECT_EQ(game->engine().ActiveScene(), "L13") << "the first delayed load takes the newer name";

  // With neither mask nor time set, one frame after the call is enough for the scene to change.
  ASSERT_TRUE(game->LoadSceneJson(
      R"({"entities": [{"name": "Plain", "behaviours": [{"type": "CallSceneDebugButton"}]}]})", "Title"));
  game->Find("Plain").Get<CallSceneDebugButton>()->StringArgFunction("Manual");
  game->RunFrames(1);
  EXPECT_EQ(game->engine().ActiveScene(), "Manual");
}

}  // namespace
