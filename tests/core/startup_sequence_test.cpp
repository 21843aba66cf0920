#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "core/callstartup_script.h"
#include "core/os.h"
#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/joycon/joycon_manager.h"
#include "platform/joycon/joycon_stand_in.h"
#include "platform/joycon/joycon_system.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

// Steps of 0.01 s are fine enough to look just before and just after a moment, such as 0.45 s and
// 0.55 s around the scan at 0.5 s.
constexpr float kFrame = 1.0f / 100.0f;

struct StartupFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;
  std::vector<std::shared_ptr<mox::JoyconStandIn>> connected;

  void SetUp() override {
    CopyGameData(data);
    Boot();
  }
  // Keeps the data directory and the connected list. The callback reads the list when the scan
  // runs, not when it is set. The new game is built before the old one is destroyed, so both exist
  // for a moment.
  void Boot() {
    game = std::make_unique<TestGame>(data.path());
    game->engine().System<mox::JoyconSystem>()->SetScan([this] {
      return std::vector<std::shared_ptr<mox::JoyconDevice>>(connected.begin(), connected.end());
    });
  }
  void Connect(bool left) { connected.push_back(std::make_shared<mox::JoyconStandIn>(left)); }
  void StartTheGame() { ASSERT_TRUE(game->LoadScene(game->engine().Project().firstScene)); }
  // Dereferences at once, so it may be called only while the scene with the Startup entity is
  // loaded; the reference must not be kept across a scene change.
  CallstartupScript& Startup() { return *game->Find("Startup").Get<CallstartupScript>(); }
  // Runs until the scene time reaches SECONDS since the first scene started.
  void RunTo(double seconds) { game->RunSeconds(seconds - game->engine().GetTime().time, kFrame); }
  // Gives null when no entity has the name. The tests use the result unchecked, so the panel must
  // exist, though inactive, from the start of the scene.
  mox::Entity* Panel() {
    for (mox::Entity* e : game->engine().AllEntities())
      if (e->Name() == "JoyconPanel") return e;
    return nullptr;
  }
  void Play(const std::string& text) {
    std::istringstream in(text);
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(in, "test", errors);
    // A fatal assertion in a helper leaves only the helper: after a parse error the calling test
    // goes on without a script.
    ASSERT_TRUE(script) << errors.size();
    game->engine().System<mox::Input>()->Play(std::move(*script));
  }
  // Time moves in steps of 0.02 s here, so the 0.045 s tolerance used by the caller allows for
  // about two frames.
  double SecondsIn(const std::string& scene, double max) {
    const double t0 = game->engine().GetTime().time;
    EXPECT_TRUE(game->RunUntil([&] { return game->engine().ActiveScene() != scene; }, max, 1.0f / 50.0f));
    return game->engine().GetTime().time - t0;
  }
};

TEST_F(StartupFixture, WithoutARightJoyconTheStartupScreenBeginsLoadingAt1Point3Seconds) {
  for (bool leftOnly : {false, true}) {
    SCOPED_TRACE(leftOnly ? "a left Joy-Con only" : "no Joy-Con");
    connected.clear();
    // A left Joy-Con alone must change nothing: only a right one brings up the panel.
    if (leftOnly) Connect(true);
    Boot();
    StartTheGame();
    RunTo(0.45);
    EXPECT_EQ(mox::JoyconManager::Instance(game->engine()), nullptr) << "the Joy-Con scan waits for 0.5 s";
    RunTo(0.55);
    ASSERT_NE(mox::JoyconManager::Instance(game->engine()), nullptr) << "the scan runs at 0.5 s";
    // async is still null at 1.27 s, so together with the tolerance below the scene change has to
    // fall between about 1.27 s and 1.35 s.
    RunTo(1.27);
    EXPECT_EQ(Startup().async, nullptr);
    EXPECT_FALSE(Panel()->ActiveSelf());
    ASSERT_TRUE(game->RunUntil([&] { return game->engine().ActiveScene() == "startup"; }, 1, kFrame));
    EXPECT_NEAR(game->engine().GetTime().time, 1.3, 0.05)
        << "the load begins 0.3 s after the scan's 0.5 s wait";
    EXPECT_EQ(game->store().GetInt(save_keys::kSoftKey, -1), -1) << "the control scheme is left alone";
  }
}

TEST_F(StartupFixture, ARightJoyconHoldsTheStartAtThePanelUntilOneOfItsButtonsIsUsed) {
  struct Case {
    const char* button;
    int softKey;  // -1: never written
  };
  for (Case c : {Case{"Use Joy-Con", 2}, Case{"Not Now", -1}}) {
    SCOPED_TRACE(c.button);
    connected.clear();
    Connect(true);
    Connect(false);
    Boot();
    StartTheGame();
    // 0.98 s and 1.06 s lie on either side of 1.0 s, which is the scan at 0.5 s plus the panel's
    // own 0.5 s.
    RunTo(0.98);
    EXPECT_FALSE(Panel()->ActiveSelf());
    RunTo(1.06);
    EXPECT_TRUE(Panel()->ActiveSelf()) << "the panel shows 0.5 s after the scan";
    // Takes the time to about 4.06 s, far past the 1.3 s at which a start without a right Joy-Con
    // moves on.
    game->RunSeconds(3, 0.1f);
    EXPECT_EQ(game->engine().ActiveScene(), "LOADING") << "nothing moves on without the player";
    EXPECT_EQ(Startup().async, nullptr);
    Play(std::string("0 click ") + c.button + "\n");
    EXPECT_TRUE(game->RunUntil([&] { return game->engine().ActiveScene() == "startup"; }, 1, kFrame));
    EXPECT_EQ(game->store().GetInt(save_keys::kSoftKey, -1), c.softKey);
  }
}

TEST_F(StartupFixture, StartupScreenGoesToTheTitleOnAFreshStoreAndToTheContinueScreenWithAContinuePoint) {
  struct Case {
    const char* scene;  // "SCENE" in the store; empty: never written
    bool ads;
    const char* next;
    double seconds;
  };
  // L11 counts as no continue point and goes to the title like an unwritten key. It is also the
  // value the recorder writes when it clears the point.
  for (Case c : {Case{"", false, "Title", 5}, Case{"L11", false, "Title", 5},
                 Case{"L12", false, "Continue", 3}, Case{"Level1", true, "ContinueAds", 3}}) {
    SCOPED_TRACE(c.scene);
    Boot();
    // Must come before the start, because the recorder reads the continue point during start-up.
    if (*c.scene) game->store().SetString(save_keys::kScene, c.scene);
    StartTheGame();
    OS::And2 = c.ads;  // a flag once raised stays raised: OS only ever sets it
    ASSERT_TRUE(game->RunUntil([&] { return game->engine().ActiveScene() == "startup"; }, 3, kFrame));
    EXPECT_NEAR(SecondsIn("startup", 10), c.seconds, 0.045);
    EXPECT_EQ(game->engine().ActiveScene(), c.next);
  }
}

TEST_F(StartupFixture, StartupCreatesTheSurvivingEntitiesOnce) {
  StartTheGame();
  ASSERT_TRUE(game->RunUntil([&] { return game->engine().ActiveScene() == "Title"; }, 10, 0.05f));
  EXPECT_EQ(OS::Ver, MOX_VERSION) << "the version comes from the project";
  // Two scene changes lie behind the game by now. A count of 0 means the entity was lost in one of
  // them, 2 that it was created again.
  for (const char* name : {"OS", "SaveLevelScript", "HiScoreScript", "Timer", "JoyConM"}) {
    int copies = 0;
    for (mox::Entity* e : game->engine().AllEntities()) copies += e->Name() == name;
    EXPECT_EQ(copies, 1) << name;
  }
}

// Output is thrown away, so the exit code is all the caller learns; -1 stands for a child that did
// not exit normally.
int RunMoxquest(const std::string& args) {
  const int status = std::system((std::string(MOXQUEST_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StartupRun, HeadlessStartReachesTheTitleOrWithAContinuePointTheContinueScreen) {
  TempDir fresh;
  const std::string freshDir = " --data-dir '" + fresh.path().string() + "'";
  EXPECT_EQ(RunMoxquest("--headless --exit-on-scene Title --max-seconds 20" + freshDir), 0);
  TempDir resumed;
  const std::string resumedDir = " --data-dir '" + resumed.path().string() + "'";
  ASSERT_EQ(RunMoxquest("save set SCENE L12 --string" + resumedDir), 0);
  EXPECT_EQ(RunMoxquest("--headless --exit-on-scene Continue --max-seconds 20" + resumedDir), 0);
  // Exit code 3 means the time ran out before the named scene came up. The title would need about
  // 1.3 + 5 = 6.3 s, so 8 s is enough to catch a wrong turn towards it.
  EXPECT_EQ(RunMoxquest("--headless --exit-on-scene Title --max-seconds 8" + resumedDir), 3)
      << "with a continue point the title is not where start-up goes";
}

}  // namespace
