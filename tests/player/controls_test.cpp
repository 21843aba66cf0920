#include <gtest/gtest.h>

#include <sstream>

#include "core/os.h"
#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/camera_view.h"
#include "platform/render/window.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"
#include "player/acc_test.h"
#include "player/mapping_controller.h"
#include "player/soft_key_button.h"
#include "player/soft_key_panel.h"

namespace {

using mox::testing::TestGame;

struct ControlsFixture : ::testing::Test {
  TestGame game;
  mox::Engine& engine() { return game.engine(); }
  mox::Input& input() { return *engine().System<mox::Input>(); }
  void Open(const std::string& scene) {
    game.log().StartCapture();
    ASSERT_TRUE(game.LoadScene(scene)) << ::testing::PrintToString(game.log().Captured());
    game.RunFrames(2);
  }
  void Play(const std::string& text, double seconds) {
    std::istringstream in(text);
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(in, "test", errors);
    ASSERT_TRUE(script) << ::testing::PrintToString(errors.size());
    input().Play(std::move(*script));
    game.RunSeconds(seconds);
  }
  mox::Entity* Any(const std::string& name) {
    for (mox::Entity* e : engine().AllEntities())
      if (e->Name() == name) return e;
    return nullptr;
  }
  std::string Text(const std::string& name) { return Any(name)->Component<mox::UiText>()->text; }
  mox::UiSlider& Slider(const std::string& name) { return *Any(name)->Component<mox::UiSlider>(); }
};

TEST_F(ControlsFixture, SoftKeysShowOnlyInPlayScenesWhileTheirSchemeIsChosen) {
  game.store().SetInt(save_keys::kSoftKey, 1);
  Open("LOADING");
  const std::vector<std::string> menus{"Title",
                                       "Continue",
                                       "ContinueAds",
                                       "GameoverContinue",
                                       "GameoverContinueAds",
                                       "LOADING",
                                       "Manual",
                                       "RESULT",
                                       "SaveDelete",
                                       "Settings",
                                       "startup",
                                       "TitleEndlessSelect",
                                       "TitleModeSelect",
                                       "OP",
                                       "Level6",
                                       "gameover",
                                       "DebugTitle",
                                       "TitleEditDataSelect",
                                       "TitleOnlineEditDataSelect",
                                       "CourseUploadFinish",
                                       "CourseUpload",
                                       "CourseMakeSet",
                                       "ControllerSettings",
                                       "debugmake"};
  auto visit = [&](const std::string& scene) {
    ASSERT_TRUE(game.LoadSceneJson(R"({"entities": []})", scene));
    game.RunFrames(2);
  };
  for (const char* play : {"L11", "L1000", "retry11", "EndlessA", "CourseMakePlay", "ClearedTitle"}) {
    SCOPED_TRACE(play);
    visit(play);
    ASSERT_TRUE(Any("SoftKeyPanel")->ActiveInHierarchy());
    Slider("Soft Move").SetValue(0.7f);
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(ソフトウェアキーボードScript::Move, 0.7f);
  }
  for (const std::string& menu : menus) {
    SCOPED_TRACE(menu);
    visit(menu);
    EXPECT_FALSE(Any("SoftKeyPanel")->ActiveInHierarchy());
    EXPECT_EQ(ソフトウェアキーボードScript::Move, 0);
    EXPECT_EQ(Slider("Soft Move").Value(), 0);
  }
  game.store().SetInt(save_keys::kSoftKey, 0);
  visit("L11");
  EXPECT_FALSE(Any("SoftKeyPanel")->ActiveInHierarchy()) << "not in the keyboard scheme";
}

TEST_F(ControlsFixture, AJoyConChosenAtStartUpLastsOnlyUntilTheSoftKeysAreCreated) {
  game.store().SetInt(save_keys::kSoftKey, 2);
  Open("LOADING");
  EXPECT_EQ(game.store().GetInt(save_keys::kSoftKey, -1), 0);
}

TEST_F(ControlsFixture, SoftKeyPressesHoldTheirFlagBrieflyAndReleasingTheSliderCentresIt) {
  game.store().SetInt(save_keys::kSoftKey, 1);
  Open("LOADING");
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": []})", "L11"));
  game.RunFrames(2);
  struct Case {
    const char* button;
    const bool* flag;
  };
  for (const Case c : {Case{"Soft Jump", &ソフトウェアキーボードScript::Jump},
                       Case{"Soft Attack", &ソフトウェアキーボードScript::Attack}}) {
    SCOPED_TRACE(c.button);
    Play(std::string("0 click ") + c.button + "\n", 0.05);
    EXPECT_TRUE(*c.flag);
    game.RunSeconds(0.06);
    EXPECT_FALSE(*c.flag) << "0.09 s after the press";
  }
  const mox::ScreenRect track = Any("Soft Move")->Component<mox::UiRect>()->Screen();
  const float y = track.y + track.h / 2;
  Play("0 mouse down " + std::to_string(track.x + track.w * 0.9f) + " " + std::to_string(y) + "\n", 0.05);
  EXPECT_GT(ソフトウェアキーボードScript::Move, 0.7f);
  Play("0 mouse up " + std::to_string(track.x + track.w * 0.9f) + " " + std::to_string(y) + "\n", 0.05);
  EXPECT_EQ(ソフトウェアキーボードScript::Move, 0);
  EXPECT_EQ(Slider("Soft Move").Value(), 0);
}

TEST_F(ControlsFixture, SchemeButtonCyclesThroughTheSchemesWithTheirLabels) {
  struct Case {
    bool windows;
    const char* tiltLabel;
  };
  for (const Case c : {Case{false, "Gyro Control"}, Case{true, "Keyboard"}}) {
    SCOPED_TRACE(c.tiltLabel);
    OS::Win = c.windows;
    game.store().SetInt(save_keys::kSoftKey, 0);
    Open("ControllerSettings");
    EXPECT_EQ(Text("Scheme"), c.tiltLabel);
    const std::pair<int, const char*> cycle[] = {{1, "Software Key"}, {2, "Joy-con R"}, {0, c.tiltLabel}};
    for (const auto& [stored, label] : cycle) {
      Play("0 click Scheme\n", 0.1);
      EXPECT_EQ(game.store().GetInt(save_keys::kSoftKey, -1), stored);
      EXPECT_EQ(Text("Scheme"), label);
    }
  }
  game.store().SetInt(save_keys::kSoftKey, 2);
  Open("ControllerSettings");
  EXPECT_EQ(Text("Scheme"), "Joy-con R") << "opened in the Joy-Con scheme";
  Play("0 click Scheme\n", 0.1);
  EXPECT_EQ(game.store().GetInt(save_keys::kSoftKey, -1), 0);
}

TEST_F(ControlsFixture, MappingTwoButtonsInOneFrameMapsTwoStepsAndTheThirdFinishes) {
  Open("ControllerSettings");
  Play("0 click Map Buttons\n", 0.1);
  ASSERT_TRUE(Any("MappingPanel")->ActiveInHierarchy());
  EXPECT_EQ(Text("Mapping Prompt"), "１：ジャンプ/泳ぐ");
  EXPECT_FALSE(Any("Back")->ActiveInHierarchy()) << "the pad's B cannot leave by accident";
  Play("0 press 3\n0 press 7\n0.05 release 3\n0.05 release 7\n", 0.1);
  EXPECT_EQ(game.store().GetInt(save_keys::Mapped(0), -1), 3);
  EXPECT_EQ(game.store().GetInt(save_keys::Mapped(1), -1), 7);
  EXPECT_EQ(Text("Mapping Prompt"), "３：ダッシュ");
  EXPECT_FALSE(Any("Mapping Done")->ActiveInHierarchy());
  Play("0 tap 1\n", 0.1);
  EXPECT_EQ(game.store().GetInt(save_keys::Mapped(2), -1), 1);
  EXPECT_EQ(Text("Mapping Prompt"), "割り当て完了！！");
  EXPECT_TRUE(Any("Mapping Done")->ActiveInHierarchy());
  EXPECT_EQ(engine().System<mox::UiSystem>()->Focused(), Any("Mapping Done"));
  Play("0 tap 5\n", 0.1);
  EXPECT_EQ(game.store().GetInt(save_keys::Mapped(2), -1), 1) << "done: no more steps";
  Play("0 key Return\n", 0.2);
  EXPECT_EQ(Text("Pads").substr(0, 12), "Stick, D-pad");
  EXPECT_NE(Text("Pads").find("A, Y\nX, Start\nB"), std::string::npos) << Text("Pads");
}

TEST_F(ControlsFixture, EscapeLeavesTheMappingScreen) {
  Open("ControllerSettings");
  Play("0 click Map Buttons\n", 0.1);
  Play("0 key Escape\n", 0.2);
  EXPECT_FALSE(Any("MappingPanel")->ActiveInHierarchy());
  EXPECT_TRUE(Any("Back")->ActiveInHierarchy());
}

TEST_F(ControlsFixture, ControlsScreenNamesTheKeysOfEveryAction) {
  Open("ControllerSettings");
  EXPECT_EQ(Text("Keys"), "Left, Right, A, D\nSpace, Z\nX\nLeft Shift, C\nUp, W");
  EXPECT_EQ(Text("Pads"), "Stick, D-pad\nA\nX\nB\nD-pad ↑");
}

TEST_F(ControlsFixture, TiltAndDeadZoneSlidersStoreTheirValuesAndTheDeadZoneReachesTheSticks) {
  game.store().SetFloat(save_keys::kGyro, 2);
  Open("ControllerSettings");
  EXPECT_EQ(Slider("Gyro Slider").Value(), 2);
  Slider("Gyro Slider").SetValue(0.5f);
  game.RunFrames(1);
  EXPECT_EQ(game.store().GetFloat(save_keys::kGyro, 0), 0.5f);

  Play("0 pad connect\n0.05 pad axis leftx 0.4\n", 0.2);
  EXPECT_NEAR(input().GetAxisRaw("Horizontal"), 0.4f, 0.01f) << "outside the dead zone of 0.2";
  Slider("Dead Zone Slider").SetValue(0.5f);
  game.RunFrames(1);
  EXPECT_EQ(game.store().GetFloat(save_keys::kDeadZone, 0), 0.5f);
  EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0) << "inside the new dead zone";
  game.store().SetFloat(save_keys::kDeadZone, 0.1f);
  Open("LOADING");
  EXPECT_NEAR(input().GetAxisRaw("Horizontal"), 0.4f, 0.01f) << "start-up applies the stored dead zone";
}

TEST_F(ControlsFixture, ForgivingJumpsSwitchStoresTheChoiceOffByDefault) {
  Open("ControllerSettings");
  EXPECT_FALSE(Any("Forgiving Jumps")->Component<mox::UiToggle>()->IsOn());
  Play("0 click Forgiving Jumps\n", 0.1);
  EXPECT_EQ(game.store().GetInt(save_keys::kJumpAssist, -1), 1);
  Open("ControllerSettings");
  EXPECT_TRUE(Any("Forgiving Jumps")->Component<mox::UiToggle>()->IsOn());
}

TEST(AccTestText, ValuesRoundToThreeDecimalsWithoutTrailingZeros) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case c : {Case{0, "0"}, Case{-1, "-1"}, Case{0.5f, "0.5"}, Case{0.12345f, "0.123"},
                       Case{-0.0004f, "0"}, Case{0.9996f, "1"}, Case{-0.25f, "-0.25"}}) {
    EXPECT_EQ(AccTest::Rounded(c.value), c.text) << c.value;
  }
}

TEST_F(ControlsFixture, TiltTestDrawsTheThreeReadingsInTheUpperLeft) {
  Open("ControllerSettings");
  Play("0 click Tilt Test\n0.05 accel 0.125 -0.5 -0.857\n", 0.2);
  ASSERT_TRUE(Any("TiltPanel")->ActiveInHierarchy());
  const auto& window = *engine().System<mox::Window>();
  const int w = window.Width(), h = window.Height();
  auto whiteIn = [&](int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; y += 2)
      for (int x = w / 10; x < w / 10 + 240; x += 2) {
        const mox::Colour c = window.ReadPixel({float(x), float(h - 1 - y)}).value_or(mox::Colour{});
        if (c.R8() > 240 && c.G8() > 240 && c.B8() > 240) ++count;
      }
    return count;
  };
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_GT(whiteIn(h / 10 + n * (h / 20), h / 10 + (n + 1) * (h / 20)), 20) << "label " << n;
  }
  EXPECT_EQ(whiteIn(0, h / 10 - 4), 0) << "nothing white above the first";
  Play("0 click Tilt Done\n", 0.1);
  EXPECT_FALSE(Any("TiltPanel")->ActiveInHierarchy());
  EXPECT_EQ(engine().System<mox::UiSystem>()->Focused(), Any("Tilt Test"));
}

TEST_F(ControlsFixture, DragHandleFollowsThePointerUpAndDownOnly) {
  game.log().StartCapture();
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0], "camera": {"orthographicSize": 5}},
    {"name": "Handle", "position": [1, 0], "sprite": {"sprite": "Block:ground"},
     "behaviours": [{"type": "MouseDrag"}]}]})"));
  game.RunFrames(2);
  auto view = mox::CameraView::Main(engine());
  ASSERT_TRUE(view);
  mox::Entity& handle = *Any("Handle");
  auto at = [&](mox::Vec2 world) {
    const mox::Vec2 s = view->WorldToScreenPoint(world);
    return std::to_string(s.x) + " " + std::to_string(s.y);
  };
  Play("0 mouse down " + at({4, 0}) + "\n+0.05 mouse move " + at({4, 3}) + "\n", 0.1);
  EXPECT_EQ(handle.Position(), (mox::Vec2{1, 0})) << "a press beside it does not take it";
  Play("0 mouse up " + at({4, 3}) + "\n", 0.05);
  Play("0 mouse down " + at({1.5f, 0.5f}) + "\n+0.05 mouse move " + at({3, 2.5f}) + "\n", 0.1);
  EXPECT_EQ(handle.Position().x, 1);
  EXPECT_NEAR(handle.Position().y, 2.5f, 0.05f) << "at the pointer's height";
  Play("0 mouse up " + at({3, 2.5f}) + "\n+0.05 mouse move " + at({3, -3}) + "\n", 0.1);
  EXPECT_NEAR(handle.Position().y, 2.5f, 0.05f) << "released";
}

}  // namespace
