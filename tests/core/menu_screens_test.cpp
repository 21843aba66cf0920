#include <gtest/gtest.h>

#include <sstream>

#include "core/menu_button_look.h"
#include "core/save_keys.h"
#include "core/save_level_script.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/ui_image.h"
#include "platform/render/window.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

const std::vector<std::string> kMenuScenes{"LOADING",
                                           "startup",
                                           "Title",
                                           "ClearedTitle",
                                           "DebugTitle",
                                           "TitleModeSelect",
                                           "TitleEndlessSelect",
                                           "TitleEditDataSelect",
                                           "TitleOnlineEditDataSelect",
                                           "Settings",
                                           "SoundTest",
                                           "ControllerSettings",
                                           "Manual",
                                           "SaveDelete",
                                           "Continue",
                                           "ContinueAds",
                                           "GameoverContinue",
                                           "GameoverContinueAds",
                                           "gameover"};

// Scenes that later work brings; empty stand-ins let the buttons that load them be followed.
const std::vector<std::string> kLaterScenes{
    "Level1",      "L12",      "EndlessA",      "EndlessB",       "EndlessC",
    "EndlessD",    "EndlessE", "CourseMakeSet", "CourseMakePlay", "CourseMakePlayOnline",
    "CourseUpload"};

struct MenuScreens : ::testing::Test {
  // Placed before game so that the folder is removed only after the game is gone.
  TempDir data;
  std::unique_ptr<TestGame> game;
  void SetUp() override {
    CopyGameData(data, kLaterScenes);
    game = std::make_unique<TestGame>(data.path());
  }
  mox::Engine& engine() { return game->engine(); }
  void Open(const std::string& scene) {
    ASSERT_TRUE(game->LoadScene(scene));
    game->RunFrames(2);
  }
  // Script lines start with a time, and one with a plus sign counts from the line before it.
  // seconds has to outlast the last line and leave some frames for a scene change; a line that
  // would come later is not reached before the checks.
  void Play(const std::string& text, double seconds) {
    std::istringstream in(text);
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(in, "test", errors);
    ASSERT_TRUE(script);
    engine().System<mox::Input>()->Play(std::move(*script));
    game->RunSeconds(seconds);
  }
  // Picks out log lines holding "error" in lower case; the match is case-sensitive.
  std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (auto& line : game->log().Captured())
      if (line.find("error") != std::string::npos) errors.push_back(line);
    return errors;
  }
  // Searches all entities, inactive ones included, so it also finds a closed panel such as
  // ConfirmErase. It returns the first match, or null when the name is absent.
  mox::Entity* Any(const std::string& name) {
    for (mox::Entity* e : engine().AllEntities())
      if (e->Name() == name) return e;
    return nullptr;
  }
  // The name joins sheet and frame, as in "MenuButton:hover", so it tells which look the button is
  // showing.
  std::string Frame(const std::string& button) {
    return game->Find(button).Component<mox::UiImage>()->sprite.Name();
  }
};

bool Inside(const mox::ScreenRect& inner, const mox::ScreenRect& outer) {
  const float slack = 0.5f;
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.w <= outer.x + outer.w + slack && inner.y + inner.h <= outer.y + outer.h + slack;
}

// Strict comparisons let neighbours touch: a control from 0 to 100 and one starting at 100 do not
// overlap, since 100 < 100 is false.
bool Overlap(const mox::ScreenRect& a, const mox::ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(MenuScreens, EveryScreenLoadsCleanlyWithItsTextsAndControlsOnScreenAndNoControlsOverlapping) {
  for (const std::string& scene : kMenuScenes) {
    SCOPED_TRACE(scene);
    // A new game for each scene keeps log lines captured on one screen from being counted against
    // the next.
    game = std::make_unique<TestGame>(data.path());
    game->store().SetString(save_keys::kScene, "L12");  // the title's continue button shows too
    Open(scene);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    auto& ui = *engine().System<mox::UiSystem>();
    const mox::ScreenRect canvas = ui.CanvasRect();
    std::vector<mox::Entity*> controls;
    for (mox::Entity* e : engine().AllEntities()) {
      // Inactive entities are passed over, because a closed panel may lie on top of the controls
      // it will later cover.
      if (!e->ActiveInHierarchy() || !e->Component<mox::UiRect>()) continue;
      const mox::ScreenRect r = e->Component<mox::UiRect>()->Screen();
      // Plain images are not held to the canvas; only what must be read or used has to fit on it.
      if (e->Component<mox::UiText>() || mox::FindSelectable(*e)) {
        EXPECT_TRUE(Inside(r, canvas)) << e->Name() << " is off the screen";
      }
      if (mox::FindSelectable(*e)) controls.push_back(e);
    }
    for (size_t i = 0; i < controls.size(); ++i) {
      // Starting at i + 1 compares each pair once and never a control with itself; four controls
      // make six comparisons.
      for (size_t j = i + 1; j < controls.size(); ++j) {
        EXPECT_FALSE(Overlap(controls[i]->Component<mox::UiRect>()->Screen(),
                             controls[j]->Component<mox::UiRect>()->Screen()))
            << controls[i]->Name() << " overlaps " << controls[j]->Name();
      }
    }
    // These two are exempt from having controls, so the keyboard check has nothing to land on
    // there.
    if (scene == "LOADING" || scene == "startup") continue;
    ASSERT_FALSE(controls.empty()) << "a menu screen the player can use";
    // Nothing has been clicked yet, so this shows that a first key press alone is enough to give a
    // control the focus.
    Play("0 key Down\n", 0.1);
    EXPECT_NE(ui.Focused(), nullptr) << "the keyboard reaches the controls";
  }
}

// The screens at the sizes players use, from 4:3 to 21:9 and up to 4K: nothing cut off, nothing
// overlapping, no text below 12 pixels, the smallest a desktop's own interface uses.
class MenuScreensAt : public MenuScreens, public ::testing::WithParamInterface<mox::Resolution> {};

TEST_P(MenuScreensAt, EveryScreenFitsWithItsTextReadable) {
  const mox::Resolution size = GetParam();
  for (const std::string& scene : kMenuScenes) {
    SCOPED_TRACE(scene);
    game = std::make_unique<TestGame>(data.path());
    // A monitor of that size, and the stored choice of the computer's own screen, which start-up keeps.
    engine().System<mox::Window>()->SetDisplayStandIn({size, {}, true});
    engine().System<mox::Window>()->SetResolution(size.width, size.height, false);
    game->store().SetInt(save_keys::kScreen, 4);
    game->store().SetString(save_keys::kScene, "L12");
    Open(scene);
    if (scene == "Settings") Play("0 click Display\n", 0.5);  // its display panel too
    auto& ui = *engine().System<mox::UiSystem>();
    const mox::ScreenRect canvas = ui.CanvasRect();
    ASSERT_EQ(canvas.w, float(size.width));
    std::vector<mox::Entity*> controls;
    for (mox::Entity* e : engine().AllEntities()) {
      if (!e->ActiveInHierarchy() || !e->Component<mox::UiRect>()) continue;
      const mox::ScreenRect r = e->Component<mox::UiRect>()->Screen();
      if (e->Component<mox::UiText>() || mox::FindSelectable(*e)) {
        EXPECT_TRUE(Inside(r, canvas)) << e->Name() << " is cut off";
      }
      if (const auto* text = e->Component<mox::UiText>(); text && !text->text.empty()) {
        EXPECT_GE(text->size * ui.CanvasScale(), 12.0f) << e->Name() << " is too small to read";
      }
      if (mox::FindSelectable(*e)) controls.push_back(e);
    }
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(Overlap(controls[i]->Component<mox::UiRect>()->Screen(),
                             controls[j]->Component<mox::UiRect>()->Screen()))
            << controls[i]->Name() << " overlaps " << controls[j]->Name();
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreensAt,
                         ::testing::Values(mox::Resolution{800, 600}, mox::Resolution{1024, 768},
                                           mox::Resolution{1280, 800}, mox::Resolution{1920, 1080},
                                           mox::Resolution{2560, 1080}, mox::Resolution{3840, 2160}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

struct ButtonCase {
  const char* scene;
  const char* button;
  const char* next;
};

class MenuButtons : public MenuScreens, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MenuButtons, LeadToTheirScene) {
  const ButtonCase c = GetParam();
  game->store().SetString(save_keys::kScene, "L12");
  SaveLevelScript::Continue = "L12";
  Open(c.scene);
  // The course browser covers its rows until its first page has come from the store's worker.
  ASSERT_TRUE(game->RunUntil([&] { return engine().Find("Loading") == nullptr; }, 20));
  Play(std::string("0 click ") + c.button + "\n", 0.2);
  EXPECT_EQ(engine().ActiveScene(), c.next) << c.scene << " / " << c.button;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MenuButtons,
    ::testing::Values(
        ButtonCase{"Title", "Story", "TitleModeSelect"}, ButtonCase{"Title", "Endless", "TitleEndlessSelect"},
        ButtonCase{"Title", "Course Editor", "TitleEditDataSelect"},
        ButtonCase{"Title", "Online Courses", "TitleOnlineEditDataSelect"},
        ButtonCase{"Title", "Settings", "Settings"}, ButtonCase{"Title", "Manual", "Manual"},
        ButtonCase{"Title", "Continue", "Continue"}, ButtonCase{"ClearedTitle", "Story", "TitleModeSelect"},
        ButtonCase{"DebugTitle", "Debug Level1", "Level1"}, ButtonCase{"TitleModeSelect", "Back", "Title"},
        ButtonCase{"TitleEndlessSelect", "Stage 3", "EndlessC"},
        ButtonCase{"TitleEditDataSelect", "Edit Slot 4", "CourseMakeSet"},
        ButtonCase{"TitleEditDataSelect", "Play Slot 2", "CourseMakePlay"},
        ButtonCase{"TitleOnlineEditDataSelect", "Play Course 5", "CourseMakePlayOnline"},
        ButtonCase{"TitleOnlineEditDataSelect", "Upload", "CourseUpload"},
        ButtonCase{"Settings", "Controls", "ControllerSettings"}, ButtonCase{"Settings", "Back", "Title"},
        ButtonCase{"Settings", "Sound", "SoundTest"}, ButtonCase{"SoundTest", "Back", "Settings"},
        ButtonCase{"ControllerSettings", "Back", "Settings"}, ButtonCase{"Manual", "Back", "Title"},
        ButtonCase{"SaveDelete", "To Title", "Title"}, ButtonCase{"gameover", "Go On", "GameoverContinue"},
        ButtonCase{"Continue", "Continue", "L12"}, ButtonCase{"Continue", "Back To Title", "Title"},
        ButtonCase{"Continue", "Give Up", "Title"}, ButtonCase{"ContinueAds", "Back To Title", "Title"},
        ButtonCase{"GameoverContinue", "Give Up", "Title"},
        ButtonCase{"GameoverContinueAds", "Give Up", "Title"}));

TEST_F(MenuScreens, AButtonToASceneNotBuiltYetLogsItAndTheScreenStaysUsable) {
  // The file goes before the game is built anew, so that this game never finds the scene. remove
  // does not fail if the file is already absent.
  std::filesystem::remove(data.path() / "scenes" / "L1000.json");
  game = std::make_unique<TestGame>(data.path());
  Open("DebugTitle");
  Play("0 click Debug L1000\n", 0.2);
  EXPECT_EQ(engine().ActiveScene(), "DebugTitle");
  EXPECT_TRUE(game->log().Contains("\"L1000\" could not be loaded"));
  // A second button is followed to show that the failed load left the screen and its input
  // working.
  Play("0 click Story\n", 0.2);
  EXPECT_EQ(engine().ActiveScene(), "TitleModeSelect");
}

TEST_F(MenuScreens, ScreenButtonsStoreWhatTheNextScreenReads) {
  struct Case {
    const char* scene;
    const char* button;
    const char* key;
    int value;
  };
  for (Case c : {Case{"TitleEditDataSelect", "Edit Slot 4", "MakeData", 4},
                 Case{"TitleOnlineEditDataSelect", "Play Course 2", "MakeData", 10002},
                 Case{"ControllerSettings", "Scheme", "SoftKey", 1}}) {
    SCOPED_TRACE(c.button);
    Open(c.scene);
    // The course browser covers its rows until its first page has come from the store's worker.
    ASSERT_TRUE(game->RunUntil([&] { return engine().Find("Loading") == nullptr; }, 20));
    Play(std::string("0 click ") + c.button + "\n", 0.2);
    EXPECT_EQ(game->store().GetInt(c.key, -1), c.value);
  }
  EXPECT_EQ(engine().ActiveScene(), "ControllerSettings");
  EXPECT_EQ(Any("Scheme")->Component<mox::UiText>()->text, "Software Key")
      << "the button shows the new choice";
}

TEST_F(MenuScreens, ANormalGameStartedFromTheTitleSetsUpTheRunAndKeepsItsModeHolder) {
  Open("Title");
  Play("0 click Story\n", 0.2);
  // An assertion that stops the test here, since the Normal button exists only on the screen this
  // click should have opened.
  ASSERT_EQ(engine().ActiveScene(), "TitleModeSelect");
  Play("0 click Normal\n", 0.2);
  EXPECT_EQ(engine().ActiveScene(), "Level1");
  EXPECT_EQ(game->store().GetInt(save_keys::kLevel, -1), 1);
  EXPECT_EQ(game->store().GetInt(save_keys::kCoin, -1), 30);
  EXPECT_EQ(game->store().GetInt(save_keys::kScore, -1), 0);
  EXPECT_EQ(game->store().GetInt(save_keys::kMiss, -1), 0);
  // The entity came from an earlier scene, so finding it in Level1 proves that it survived the
  // load.
  EXPECT_NE(engine().Find("NewGame"), nullptr) << "the run's mode holder goes along into the level";
}

TEST_F(MenuScreens, TitleOffersTheContinueScreenOnlyWhenAContinuePointExists) {
  struct Case {
    const char* scene;
    bool shown;
  };
  // L11 counts as no continue point, just like a save without the key, while L13 makes the button
  // appear.
  for (Case c : {Case{"", false}, Case{"L11", false}, Case{"L13", true}}) {
    SCOPED_TRACE(c.scene);
    game = std::make_unique<TestGame>(data.path());
    // An empty string stands for leaving the key unset, not for storing an empty scene name.
    if (*c.scene) game->store().SetString(save_keys::kScene, c.scene);
    Open("Title");
    mox::Entity* button = Any("Continue");
    ASSERT_NE(button, nullptr);
    // Checks the whole chain of parents, so a button under an inactive parent counts as not shown.
    EXPECT_EQ(button->ActiveInHierarchy(), c.shown);
  }
}

TEST_F(MenuScreens, EraseAsksFirstAndOnlyTheSecondControlErases) {
  // A marker value that must survive everything up to the second confirmation.
  game->store().SetInt(save_keys::kEasyHigh, 999999);
  Open("Settings");
  auto& ui = *engine().System<mox::UiSystem>();
  EXPECT_FALSE(Any("ConfirmErase")->ActiveSelf());
  Play("0 click Erase\n", 0.2);
  EXPECT_TRUE(Any("ConfirmErase")->ActiveSelf());
  EXPECT_EQ(ui.Focused(), Any("Keep Data")) << "the keyboard lands on the safe choice";
  Play("0 click Keep Data\n", 0.2);
  EXPECT_FALSE(Any("ConfirmErase")->ActiveSelf());
  EXPECT_EQ(ui.Focused(), Any("Erase"));
  EXPECT_EQ(game->store().GetInt(save_keys::kEasyHigh, 0), 999999);
  // The second click waits 0.2 s, because Yes Erase can be clicked only after the first has opened
  // the panel.
  Play("0 click Erase\n+0.2 click Yes Erase\n", 0.5);
  EXPECT_EQ(engine().ActiveScene(), "SaveDelete");
  // Erasing does not leave the high score at 0 or missing: it goes back to a starting value of
  // 50000.
  EXPECT_EQ(game->store().GetInt(save_keys::kEasyHigh, 0), 50000);
  game->RunSeconds(8.1, 0.05f);
  EXPECT_EQ(engine().ActiveScene(), "Title") << "the erased screen moves on by itself";
}

TEST_F(MenuScreens, NameTypedInSettingsIsStoredAndShown) {
  Open("Settings");
  // The click comes first so that the field has the focus when the letters arrive. The last key
  // falls at 0.2 s, which leaves 0.3 s of the 0.5 for the name to be stored and shown.
  Play("0 click NameField\n+0.1 type Pip\n+0.1 key Return\n", 0.5);
  EXPECT_EQ(game->store().GetString(save_keys::kName, ""), "Pip");
  EXPECT_EQ(game->Find("NameShown").Component<mox::UiText>()->text, "Your name: Pip");
  Play("0 click Back\n", 0.2);
  EXPECT_EQ(game->store().GetString(save_keys::kName, ""), "Pip")
      << "leaving the field unchanged keeps the name";
}

TEST_F(MenuScreens, MenuButtonsShowHoverPressAndFocusAndBackAnswersEscape) {
  Open("Title");
  const mox::ScreenRect story = game->Find("Story").Component<mox::UiRect>()->Screen();
  // Taken from the laid-out rectangle, so the test follows the button if it moves. A rectangle at
  // 100, 50 of size 200 by 60 gives "200.000000 80.000000".
  const std::string centre =
      std::to_string(story.x + story.w / 2) + " " + std::to_string(story.y + story.h / 2);
  EXPECT_EQ(Frame("Story"), "MenuButton:normal");
  Play("0 mouse move " + centre + "\n", 0.1);
  EXPECT_EQ(Frame("Story"), "MenuButton:hover");
  EXPECT_EQ(game->Find("Story").Get<MenuButtonLook>()->Current(), MenuButtonLook::State::Hover);
  Play("0 mouse down " + centre + "\n", 0.1);
  EXPECT_EQ(Frame("Story"), "MenuButton:pressed");
  // The pointer leaves the button before the release, so the press must not count as a click; the
  // scene check at the end of this part confirms it. The two Down keys then bring the focus to
  // Endless.
  Play("0 mouse move 5 5\n+0.05 mouse up 5 5\n+0.05 key Down\n+0.05 key Down\n", 0.3);
  EXPECT_EQ(Frame("Story"), "MenuButton:normal");
  EXPECT_EQ(Frame("Endless"), "MenuButton:focused");
  EXPECT_NE(game->Find("Endless").Component<mox::UiText>()->colour,
            game->Find("Story").Component<mox::UiText>()->colour)
      << "the focused label is highlighted";
  EXPECT_EQ(engine().ActiveScene(), "Title");

  Open("Settings");
  Play("0 click NameField\n+0.1 key Escape\n", 0.3);
  EXPECT_EQ(engine().ActiveScene(), "Settings") << "Escape in the name field only undoes the typing";
  Open("Manual");
  // With no name field in use, the same key now works as the Back button and leaves the screen.
  Play("0 key Escape\n", 0.2);
  EXPECT_EQ(engine().ActiveScene(), "Title");
}

}  // namespace
