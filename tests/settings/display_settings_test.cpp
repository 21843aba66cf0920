#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "core/os.h"
#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/window.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "settings/screen_resolution_setting.h"

namespace {

using mox::Resolution;
using mox::testing::TestGame;

// A 1920 x 1080 monitor with the usual modes, standing in for the one this machine lacks.
const mox::DisplayModes kMonitor{
    {1920, 1080}, {{800, 600}, {1024, 768}, {1280, 720}, {1280, 800}, {1920, 1080}, {2560, 1080}}, false};

struct DisplaySettings : ::testing::Test {
  std::unique_ptr<TestGame> game;
  void SetUp() override { Boot(); }
  void Boot(const mox::DisplayModes& display = kMonitor) {
    game = std::make_unique<TestGame>();
    window().SetDisplayStandIn(display);
  }
  mox::Window& window() { return *game->engine().System<mox::Window>(); }
  mox::SaveStore& store() { return game->store(); }
  Resolution Size() { return {window().Width(), window().Height()}; }
  void StartTheGame() {
    ASSERT_TRUE(game->LoadScene("LOADING"));
    game->RunFrames(2);
  }
  void OpenDisplayPanel() {
    ASSERT_TRUE(game->LoadScene("Settings"));
    game->RunFrames(2);
    Play("0 click Display\n", 0.5);
  }
  void Play(const std::string& text, double seconds) {
    std::istringstream in(text);
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(in, "test", errors);
    ASSERT_TRUE(script);
    game->engine().System<mox::Input>()->Play(std::move(*script));
    game->RunSeconds(seconds);
  }
  void Click(const std::string& control) { Play("0 click " + control + "\n", 0.1); }
  std::string Label(const std::string& name) { return game->Find(name).Component<mox::UiText>()->text; }
  // Inactive entities too, which Find leaves out.
  mox::Entity& Any(const std::string& name) {
    for (mox::Entity* e : game->engine().AllEntities())
      if (e->Name() == name) return *e;
    throw std::runtime_error("no entity named " + name);
  }
  bool Active(const std::string& name) { return Any(name).ActiveInHierarchy(); }
  bool Logged(const std::string& line) {
    const auto lines = game->log().Captured();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

struct StartCase {
  const char* name;
  std::optional<int> full;
  std::optional<int> screen;
  bool android;
  Resolution size;
  bool fullScreen;
};

class StartingTheGame : public DisplaySettings, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartingTheGame, AppliesTheStoredChoices) {
  const StartCase c = GetParam();
  if (c.full) store().SetInt(save_keys::kFull, *c.full);
  if (c.screen) store().SetInt(save_keys::kScreen, *c.screen);
  OS::And = c.android;
  StartTheGame();
  EXPECT_EQ(Size(), c.size);
  EXPECT_EQ(window().FullScreen(), c.fullScreen);
  EXPECT_EQ(store().Has(save_keys::kFull), c.full.has_value()) << "starting writes no choice";
  EXPECT_EQ(store().Has(save_keys::kScreen), c.screen.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Stored, StartingTheGame,
    ::testing::Values(
        StartCase{"FreshStoreOnPcIsWindowed800x600", {}, {}, false, {800, 600}, false},
        StartCase{"FreshStoreOnPhoneIsFullScreenAtTheScreensSize", {}, {}, true, {1920, 1080}, true},
        StartCase{"Code0OnPhoneKeepsTheScreensSize", 0, 0, true, {1920, 1080}, true},
        StartCase{"Code6FullScreen", 1, 6, false, {2560, 1080}, true},
        StartCase{"Code3Windowed", 0, 3, false, {960, 540}, false},
        StartCase{"AnyFullOtherThan0IsFullScreen", 2, 1, false, {1280, 720}, true},
        StartCase{"Code4IsTheComputersScreen", 0, 4, false, {1920, 1080}, false},
        StartCase{"CodeAboveTheListIsTheCurrentResolution", 0, 7, false, {1920, 1080}, false},
        StartCase{"NegativeCodeIsTheCurrentResolution", 0, -1, false, {1920, 1080}, false},
        StartCase{"CodeTheMonitorCannotShowFallsBackToTheNearest", 1, 5, false, {1920, 1080}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplaySettings, ASizeTheMonitorCannotShowFallsBackToTheNearestAndSaysSo) {
  Boot({{1366, 768}, {{800, 600}, {1024, 768}, {1280, 720}, {1366, 768}}, false});
  OpenDisplayPanel();
  Click("Res 1920x1080");
  EXPECT_EQ(Size(), (Resolution{1366, 768}));
  EXPECT_TRUE(game->log().Contains("1920 x 1080 windowed cannot be shown here; using 1366 x 768"));
  EXPECT_EQ(store().GetInt(save_keys::kScreen, -1), 2) << "the choice is kept for a larger screen";
  EXPECT_TRUE(Active("Res 1920x1080 Mark") == false && Active("Res Screen Mark"))
      << "the marks show what the screen really shows";
}

TEST_F(DisplaySettings, Code4AfterAnotherCodeReappliesThatCodesSize) {
  OpenDisplayPanel();
  Click("Res 960x540");
  ASSERT_EQ(Size(), (Resolution{960, 540}));
  Click("Res Screen");
  EXPECT_EQ(Size(), (Resolution{960, 540}));
  EXPECT_EQ(store().GetInt(save_keys::kScreen, -1), 4);
  EXPECT_TRUE(Logged("960*540"));
  EXPECT_TRUE(Logged("ChangeSetComputerScreen"));
}

TEST_F(DisplaySettings, Code4FirstIsTheComputersScreen) {
  OpenDisplayPanel();
  Click("Res Screen");
  EXPECT_EQ(Size(), (Resolution{1920, 1080}));
}

TEST_F(DisplaySettings, ResolutionAndFullScreenChangeIndependently) {
  OpenDisplayPanel();
  Click("Res 1280x720");
  EXPECT_FALSE(store().Has(save_keys::kFull)) << "a resolution leaves full screen alone";
  EXPECT_FALSE(window().FullScreen());
  Click("Full Screen");
  EXPECT_EQ(store().GetInt(save_keys::kFull, -1), 1);
  EXPECT_TRUE(Logged("ON"));
  EXPECT_EQ(store().GetInt(save_keys::kScreen, -1), 1) << "full screen leaves the resolution code alone";
  EXPECT_TRUE(window().FullScreen());
  EXPECT_EQ(Size(), (Resolution{1280, 720})) << "full screen at the size chosen last";
  Click("Res 2560x1080");
  EXPECT_TRUE(window().FullScreen()) << "a new size keeps full screen";
  EXPECT_EQ(Size(), (Resolution{2560, 1080}));
  EXPECT_EQ(store().GetInt(save_keys::kFull, -1), 1);
  Click("Full Screen");
  EXPECT_EQ(store().GetInt(save_keys::kFull, -1), 0);
  EXPECT_TRUE(Logged("OFF"));
  EXPECT_FALSE(window().FullScreen());
  EXPECT_EQ(store().GetInt(save_keys::kScreen, -1), 6);
}

TEST_F(DisplaySettings, StoredFullScreenShowsOnTheSwitchWithoutApplyingAnything) {
  store().SetInt(save_keys::kFull, 1);
  OpenDisplayPanel();
  EXPECT_TRUE(Active("Full Screen Check"));
  EXPECT_FALSE(window().FullScreen()) << "opening the screen changes nothing";
  EXPECT_FALSE(Logged("OFF"));
  Click("Full Screen");
  EXPECT_EQ(store().GetInt(save_keys::kFull, -1), 0) << "the first use turns it off";
  EXPECT_FALSE(Active("Full Screen Check"));
}

struct VSyncCase {
  const char* name;
  std::optional<int> stored;
  bool on;
};

class VerticalSync : public DisplaySettings, public ::testing::WithParamInterface<VSyncCase> {};

TEST_P(VerticalSync, OnlyAStored1TurnsItOffAndTheButtonFlipsIt) {
  const VSyncCase c = GetParam();
  if (c.stored) store().SetInt(save_keys::kVSync, *c.stored);
  window().SetVSyncCount(c.on ? 0 : 1);  // the opposite, so that starting has to set it
  StartTheGame();
  EXPECT_EQ(window().VSyncCount(), c.on ? 1 : 0);
  EXPECT_EQ(Logged("vSyncOFF"), !c.on);

  OpenDisplayPanel();
  EXPECT_EQ(Label("Vsync"), c.on ? "Vsync:ON" : "Vsync:OFF");
  Click("Vsync");
  EXPECT_EQ(window().VSyncCount(), c.on ? 0 : 1);
  EXPECT_EQ(store().GetInt(save_keys::kVSync, -1), c.on ? 1 : 0);
  EXPECT_EQ(Label("Vsync"), c.on ? "Vsync:OFF" : "Vsync:ON");
  EXPECT_TRUE(Logged(c.on ? "vSync = 0" : "vSync = 30"));
  Click("Vsync");
  EXPECT_EQ(window().VSyncCount(), c.on ? 1 : 0) << "a second use flips it back";
}

INSTANTIATE_TEST_SUITE_P(Stored, VerticalSync,
                         ::testing::Values(VSyncCase{"NeverWritten", {}, true}, VSyncCase{"Zero", 0, true},
                                           VSyncCase{"One", 1, false}, VSyncCase{"Two", 2, true},
                                           VSyncCase{"Negative", -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplaySettings, FrameRateChoiceSetsTheTargetAndMarksItself) {
  OpenDisplayPanel();
  EXPECT_TRUE(Active("Rate 60 Mark"));
  Click("Rate 30");
  EXPECT_EQ(window().TargetFrameRate(), 30);
  EXPECT_TRUE(Active("Rate 30 Mark"));
  EXPECT_FALSE(Active("Rate 60 Mark"));
  Click("Rate None");
  EXPECT_LE(window().TargetFrameRate(), 0);
  EXPECT_TRUE(Active("Rate None Mark"));
  EXPECT_NE(Label("DisplayNow").find("no frame limit"), std::string::npos);
}

TEST_F(DisplaySettings, ThePanelSlidesInOverTheScreenAndDoneSlidesItAwayAndGivesTheFocusBack) {
  ASSERT_TRUE(game->LoadScene("Settings"));
  game->RunFrames(2);
  auto& ui = *game->engine().System<mox::UiSystem>();
  const mox::ScreenRect screen = ui.CanvasRect();
  auto panelRect = [&] { return Any("DisplayPanel").Component<mox::UiRect>()->Screen(); };
  EXPECT_LE(panelRect().y + panelRect().h, screen.y) << "away below the screen";
  EXPECT_FALSE(Active("Res 800x600")) << "nothing of it can take the focus while away";
  Play("0 click Display\n", 0.15);
  EXPECT_GT(panelRect().y + panelRect().h, screen.y) << "on its way in";
  EXPECT_LT(panelRect().y, screen.y) << "not there yet";
  game->RunSeconds(0.4);
  EXPECT_GE(panelRect().y, screen.y);
  EXPECT_LE(panelRect().y + panelRect().h, screen.y + screen.h) << "all of it on the screen";
  EXPECT_FALSE(Active("PlayerPanel"));
  EXPECT_FALSE(Active("Back"));
  EXPECT_EQ(ui.Focused(), &Any("Res 1280x720"));
  Play("0 key Escape\n", 0.5);
  EXPECT_LE(panelRect().y + panelRect().h, screen.y) << "Escape closes it";
  EXPECT_FALSE(Active("Res 800x600"));
  EXPECT_TRUE(Active("Back"));
  EXPECT_EQ(ui.Focused(), &Any("Display"));
  EXPECT_EQ(game->engine().ActiveScene(), "Settings");
}

}  // namespace
