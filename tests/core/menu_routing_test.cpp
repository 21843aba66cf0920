#include <SDL.h>
#include <gtest/gtest.h>

#include "core/callcontroller.h"
#include "core/os.h"
#include "core/save_keys.h"
#include "core/version_display.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/services/ads_service.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

// Counts the clicks that reach it.
class ClickCounter : public mox::Behaviour {
 public:
  int clicks = 0;
  void Count() { ++clicks; }
};

struct MenuRouting : ::testing::Test {
  // Must stay ahead of game: members are destroyed in reverse order, and the game runs from this
  // folder.
  TempDir data;
  std::unique_ptr<TestGame> game;
  // ClickCounter is known only to this test, so it is registered by hand; the Method entry is what
  // lets a button's onClick list call Count by name.
  void SetUp() override {
    CopyGameData(data, {"Target"});
    game = std::make_unique<TestGame>(mox::testing::TestGameOptions{
        data.path(),
        [](mox::BehaviourRegistry& r) {
          r.Add<ClickCounter>("ClickCounter").Method("Count", &ClickCounter::Count);
        },
        true});
  }
  mox::Input& input() { return *game->engine().System<mox::Input>(); }
  // entities is the inside of a JSON array, so several entities are joined with commas. The
  // default name is what the tests compare with to see that nothing has moved on.
  void Load(const std::string& entities, const std::string& name = "Here") {
    ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [)" + entities + "]}", name));
  }
  const std::string& Scene() { return game->engine().ActiveScene(); }
  // The frame between press and release lets the game see the finger down. None is run after the
  // release, so the caller must advance the game before checking the result.
  void Tap() {
    input().Apply(mox::TouchEvent{1, mox::PointerAction::Down, {5, 5}});
    game->RunFrames(1);
    input().Apply(mox::TouchEvent{1, mox::PointerAction::Up, {5, 5}});
  }
};

TEST_F(MenuRouting, TapOrWaitLoadsTheTitleOrTheClearedTitleAfterHardOrChaos) {
  for (int cleared : {0, 1, 2, 3}) {
    for (bool tap : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "CLEARLEVEL " << cleared << (tap ? ", tapped" : ", waited"));
      game->store().SetInt(save_keys::kClearLevel, cleared);
      Load(R"({"name": "Wait", "behaviours": [{"type": "CallTitle"}]})");
      // The untapped wait is checked at 18.9 s and again 0.15 s later, which places its end
      // between 18.9 and 19.05 s. The tapped run is still in place after 1 s, so there the tap
      // causes the change.
      game->RunSeconds(tap ? 1 : 18.9, 0.05f);
      EXPECT_EQ(Scene(), "Here");
      if (tap) Tap();
      game->RunSeconds(0.15, 0.05f);
      EXPECT_EQ(Scene(), cleared == 2 || cleared == 3 ? "ClearedTitle" : "Title");
    }
  }
}

TEST_F(MenuRouting, GameoverWaitMovesOnOnlyWithOldAndGoesToTheContinueScreenOfTheBuild) {
  Load(R"({"name": "Wait", "behaviours": [{"type": "CallContinue"}]})");
  Tap();
  // Well past the 19 s or so after which the same behaviour leaves when old is set.
  game->RunSeconds(25, 0.1f);
  EXPECT_EQ(Scene(), "Here") << "without old neither a tap nor the wait moves on";
  // A direct message goes to the continue screen even though old is not set; the field holds back
  // only the tap and the wait.
  game->engine().Find("Wait")->SendMessage("Callcontinuescreen", 0);
  game->RunFrames(1);
  EXPECT_EQ(Scene(), "GameoverContinue");

  for (bool ads : {false, true}) {
    OS::And2 = ads;
    for (bool tap : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << (ads ? "ads build" : "plain build") << (tap ? ", tapped" : ", waited"));
      Load(R"({"name": "Wait", "behaviours": [{"type": "CallContinue", "fields": {"old": true}}]})");
      game->RunSeconds(tap ? 1 : 18.9, 0.05f);
      EXPECT_EQ(Scene(), "Here");
      if (tap) Tap();
      game->RunSeconds(0.15, 0.05f);
      EXPECT_EQ(Scene(), ads ? "GameoverContinueAds" : "GameoverContinue");
    }
  }
}

struct ControllerCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores only.
  const char* name;
  const char* fields;
  bool holdKey;      // a key held down from the start
  bool touch;        // a finger on the screen from the start
  double stayUntil;  // still in the scene then
  double goneBy;     // left by then (0: never within 30 s)
};

class ControllerTransitions : public MenuRouting, public ::testing::WithParamInterface<ControllerCase> {};

// Input is pressed once after the load and never released, so it counts as held for the whole run.
// IdleWithoutInput, for example, runs 9.9 s and must still be "Here", then 0.2 s more and must be
// in Target.
TEST_P(ControllerTransitions, LoadTheTargetWhenItsTimerRunsOut) {
  const ControllerCase c = GetParam();
  Load(R"({"name": "Router", "behaviours": [{"type": "Callcontroller", "fields": )" + std::string(c.fields) +
       "}]}");
  if (c.holdKey) input().Apply(mox::KeyEvent{SDLK_SPACE, true});
  if (c.touch) input().Apply(mox::TouchEvent{2, mox::PointerAction::Down, {100, 100}});
  game->RunSeconds(c.stayUntil, 0.05f);
  EXPECT_EQ(Scene(), "Here");
  // Cases that must never leave are run on to 30 s: with stayUntil at 29, one more second.
  if (c.goneBy == 0) {
    game->RunSeconds(30 - c.stayUntil, 0.1f);
    EXPECT_EQ(Scene(), "Here");
  } else {
    game->RunSeconds(c.goneBy - c.stayUntil, 0.05f);
    EXPECT_EQ(Scene(), "Target");
  }
}

// Where a case sets no time, the brackets pin the default: 10 s without input and 2 s for a long
// press. A forced change ignores a held key, but once the idle change is switched on as well, a
// held touch keeps the scene in place for the full 30 s.
INSTANTIATE_TEST_SUITE_P(
    Callcontroller, ControllerTransitions,
    ::testing::Values(
        ControllerCase{"IdleWithoutInput", R"({"無操作時間遷移": true, "遷移先scene名": "Target"})", false,
                       false, 9.9, 10.1},
        ControllerCase{"IdleHeldKeyNeverIdles", R"({"無操作時間遷移": true, "遷移先scene名": "Target"})",
                       true, false, 29, 0},
        ControllerCase{"ForcedDespiteInput",
                       R"({"強制時間遷移": true, "強制時間遷移までの時間": 4, "遷移先scene名": "Target"})",
                       true, false, 3.9, 4.1},
        ControllerCase{"ForcedNeverWhileTouchesClearTheIdleTimer",
                       R"({"強制時間遷移": true, "無操作時間遷移": true, "遷移先scene名": "Target"})", false,
                       true, 29, 0},
        ControllerCase{"LongPressOfAKey", R"({"タッチ遷移": true, "遷移先scene名": "Target"})", true, false,
                       1.9, 2.1},
        ControllerCase{"LongPressOfATouch",
                       R"({"タッチ遷移": true, "長押し判別時間": 3, "遷移先scene名": "Target"})", false, true,
                       2.9, 3.1},
        ControllerCase{"NoLongPressWithoutInput", R"({"タッチ遷移": true, "遷移先scene名": "Target"})", false,
                       false, 29, 0}),
    [](const ::testing::TestParamInfo<ControllerCase>& i) { return std::string(i.param.name); });

TEST_F(MenuRouting, LongPressTimerStartsAgainWhenTheInputIsLetGo) {
  Load(
      R"({"name": "Router", "behaviours": [{"type": "Callcontroller", "fields": {"タッチ遷移": true, "タイトルに遷移": true,
    "遷移先scene名": "Target"}}]})");
  input().Apply(mox::KeyEvent{SDLK_z, true});
  game->RunSeconds(1.5, 0.05f);
  input().Apply(mox::KeyEvent{SDLK_z, false});
  // The release needs a frame of its own, or the script would never see the key up between the two
  // presses and the timer would run on.
  game->RunFrames(1);
  EXPECT_EQ(game->Find("Router").Get<Callcontroller>()->長押しtimer, 0);
  input().Apply(mox::KeyEvent{SDLK_z, true});
  game->RunSeconds(1.5, 0.05f);
  EXPECT_EQ(Scene(), "Here") << "two presses of 1.5 s are not one of 2 s";
  // Brings the second press to 2.1 s, just past the limit of 2 s.
  game->RunSeconds(0.6, 0.05f);
  EXPECT_EQ(Scene(), "Title") << "タイトルに遷移 goes to the title, not to 遷移先scene名";
}

TEST_F(MenuRouting, OneClickButtonWorksOnceAndThenRefusesThePointer) {
  // The order of onClick matters to the reading of the test: OneClick disables the button first,
  // yet Count in the same click still runs.
  Load(R"({"name": "Once", "rect": {"size": [200, 80]}, "button": {"onClick": [
      {"behaviour": "一度きりのボタン", "method": "OneClick"}, {"behaviour": "ClickCounter", "method": "Count"}]},
    "behaviours": [{"type": "一度きりのボタン"}, {"type": "ClickCounter"}]})");
  game->RunFrames(1);
  auto& button = *game->Find("Once").Component<mox::UiButton>();
  // This is the one click that counts; the two pointer clicks in the loop must leave the total at
  // 1.
  button.Submit();
  EXPECT_FALSE(button.interactable);
  const mox::Vec2 centre{640, 360};
  for (int i = 0; i < 2; ++i) {
    input().Apply(mox::MouseButtonEvent{0, true, centre});
    game->RunFrames(1);
    input().Apply(mox::MouseButtonEvent{0, false, centre});
    game->RunFrames(1);
  }
  EXPECT_EQ(game->Find("Once").Get<ClickCounter>()->clicks, 1);
}

TEST_F(MenuRouting, AdsScriptMakesTheRewardedVideoReady) {
  // The service belongs to the engine rather than to a scene, so the same pointer is used before
  // and after the load.
  auto* ads = mox::FindAdsService(game->engine());
  ASSERT_NE(ads, nullptr);
  EXPECT_FALSE(ads->IsReady("rewardedVideo")) << "not ready before it is initialised";
  Load(R"({"name": "Ads", "behaviours": [{"type": "AdsScript"}]})");
  game->RunFrames(1);
  EXPECT_TRUE(ads->IsReady("rewardedVideo"));
}

TEST_F(MenuRouting, VersionLabelIsComposedBeforeItsFirstFrameAndWrittenEveryFrame) {
  struct Case {
    bool osFirst;
    const char* fields;
    const char* shown;
  };
  // With the label listed first, the text is composed before OS supplies its version and stays
  // "ver" even two frames later. With OS first it is Btext, the version and Atext joined, where
  // Btext defaults to "ver".
  for (Case c : {Case{false, "{}", "ver"}, Case{true, "{}", "ver2.5.1"},
                 Case{true, R"({"Btext": "Version ", "Atext": " beta"})", "Version 2.5.1 beta"}}) {
    SCOPED_TRACE(c.shown);
    // A version left over from an earlier case or test would otherwise show up in the case that
    // expects a bare "ver".
    game->engine().Registry().ResetSharedState();
    const std::string label =
        R"({"name": "Label", "text": {"text": "x"}, "behaviours": [{"type": "versionHyouzi", "fields": )" +
        std::string(c.fields) + "}]}";
    const std::string os =
        R"({"name": "OS", "behaviours": [{"type": "OS", "fields": {"Version": "2.5.1"}}]})";
    Load(c.osFirst ? os + ", " + label : label + ", " + os);
    game->RunFrames(2);
    auto& text = game->Find("Label").Component<mox::UiText>()->text;
    EXPECT_EQ(text, c.shown);
    // The label copies UI to the text component in every frame, so a change to UI appears one
    // frame later without being composed again.
    game->Find("Label").Get<versionHyouzi>()->UI = "changed";
    game->RunFrames(1);
    EXPECT_EQ(text, "changed");
  }
}

}  // namespace
