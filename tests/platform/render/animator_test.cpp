#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/animation_controller.h"
#include "platform/render/screen_fixture.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"

namespace mox {
namespace {

using testing::Receiver;
using testing::ScreenFixture;

// Sets the animation flag "Walk" from its field in every Update, as the game's behaviours do.
class Walker : public Behaviour {
 public:
  bool walk = false;
  void Update() override { GetEntity().Component<Animator>()->SetBool("Walk", walk); }
};

constexpr const char* kController = R"({
  "sprite": "Boom", "initial": "Idle",
  "parameters": {"Walk": false, "Hit": "trigger"},
  "states": {
    "Idle": {"frames": ["a"], "fps": 10},
    "Walk": {"frames": ["b", "c"], "fps": 10},
    "Hit": {"frames": ["a", "b", "c"], "fps": 10, "loop": false,
            "events": [{"frame": 2, "method": "TakeInt", "arg": 7}]},
    "Done": {"frames": ["c"]}
  },
  "transitions": [
    {"from": "Idle", "to": "Walk", "when": {"Walk": true}},
    {"from": "Walk", "to": "Idle", "when": {"Walk": false}},
    {"from": "*", "to": "Hit", "when": {"Hit": true}},
    {"from": "Hit", "to": "Done", "atEnd": true}
  ]})";

struct Animation : ScreenFixture {
  Animation() {
    data.Write("sprites/Boom.txt",
               "size 2 2\nppu 2\npivot 0 0\nframe a\nrr\nrr\nframe b\ngg\ngg\nframe c\nbb\nbb\n");
    data.Write("animations/Boom.json", kController);
    registerExtra = [](BehaviourRegistry& r) { r.Add<Walker>("Walker").Field("walk", &Walker::walk); };
    Boot();
    EXPECT_TRUE(game->LoadSceneJson(R"({"entities": [
      {"name": "Main Camera", "tag": "MainCamera", "camera": {"orthographicSize": 5.625}},
      {"name": "Boom", "sprite": "Boom:a", "animator": {"controller": "Boom"},
       "behaviours": [{"type": "Receiver"}, {"type": "Walker"}]}]})"))
        << ::testing::PrintToString(game->log().Captured());
  }
  Entity& boom() { return *engine().Find("Boom"); }
  Animator& animator() { return *boom().Component<Animator>(); }
  std::string Drawn() { return Pixel({168, 98}); }
};

TEST_F(Animation, FlagSetInUpdateMovesTheStateAndItsFrameIsDrawnInThatFrame) {
  game->RunFrames(1, 0.01f);
  EXPECT_EQ(animator().CurrentState(), "Idle");
  EXPECT_EQ(Drawn(), "255,0,0");
  boom().Get<Walker>()->walk = true;
  game->RunFrames(1, 0.01f);
  EXPECT_EQ(animator().CurrentState(), "Walk");
  EXPECT_EQ(Drawn(), "0,255,0") << "the new state's first frame shows in the frame the flag was set";
  game->RunFrames(10, 0.01f);
  EXPECT_EQ(Drawn(), "0,0,255") << "0.1 s later the looping state shows its second frame";
  game->RunFrames(10, 0.01f);
  EXPECT_EQ(Drawn(), "0,255,0") << "and loops back to its first";
  boom().Get<Walker>()->walk = false;
  game->RunFrames(1, 0.01f);
  EXPECT_EQ(animator().CurrentState(), "Idle");
}

TEST_F(Animation, TriggerFiresItsTransitionOnceAndIsUsedUp) {
  game->RunFrames(1);
  animator().SetTrigger("Hit");
  game->RunFrames(1);
  EXPECT_EQ(animator().CurrentState(), "Hit");
  game->RunSeconds(0.5);
  EXPECT_EQ(animator().CurrentState(), "Done") << "the state that plays once moves on at its end";
  game->RunSeconds(0.5);
  EXPECT_EQ(animator().CurrentState(), "Done")
      << "the used trigger does not fire the transition from any state again";
}

TEST_F(Animation, EventCallsTheBehaviourMethodWithItsArgumentWhenItsFrameIsReached) {
  game->RunFrames(1, 0.05f);
  animator().SetTrigger("Hit");
  game->RunFrames(1, 0.05f);  // Hit begins: frame 0
  auto& calls = boom().Get<Receiver>()->calls;
  game->RunFrames(3, 0.05f);  // 0.15 s: frame 1
  EXPECT_TRUE(calls.empty());
  game->RunFrames(1, 0.05f);  // 0.2 s: frame 2
  EXPECT_EQ(calls, (std::vector<std::string>{"TakeInt(7)"}));
  game->RunSeconds(1);
  EXPECT_EQ(calls.size(), 1u) << "a state that plays once reaches its frame once";
}

TEST_F(Animation, PlaybackSpeedZeroHoldsTheFrameAndTimeScaleZeroToo) {
  boom().Get<Walker>()->walk = true;
  game->RunFrames(1, 0.01f);
  animator().speed = 0;
  game->RunSeconds(1);
  EXPECT_EQ(Drawn(), "0,255,0");
  EXPECT_FLOAT_EQ(animator().StateTime(), 0) << "the state began in the frame the flag was set";
  animator().speed = 2;
  game->RunFrames(5, 0.01f);
  EXPECT_EQ(Drawn(), "0,0,255") << "twice as fast: 0.05 s reach the second frame";
  engine().GetTime().timeScale = 0;
  const float held = animator().StateTime();
  game->RunSeconds(1);
  EXPECT_FLOAT_EQ(animator().StateTime(), held);
}

TEST_F(Animation, UnknownParameterNamesAreLoggedOnceAndChangeNothing) {
  game->RunFrames(1);
  animator().SetBool("Jumping", true);
  animator().SetBool("Jumping", true);
  animator().SetTrigger("Walk");  // a flag, not a trigger
  game->RunFrames(1);
  EXPECT_EQ(animator().CurrentState(), "Idle");
  auto lines = game->log().Captured();
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& l) { return l.find("no parameter \"Jumping\"") != std::string::npos; }),
            1);
}

TEST(AnimationControllerData, MistakesAreReportedAtTheirPlace) {
  testing::TempDir dir;
  dir.Write("palette.txt", "r #ff0000 red\n");
  dir.Write("sprites/S.txt", "size 1 1\nframe a\nr\nframe b\nr\n");
  SpriteLibrary sprites(dir.path());
  ASSERT_TRUE(sprites.Errors().empty());
  struct Case {
    const char* json;
    const char* path;
    const char* error;
  };
  const Case cases[] = {
      {R"({"states": {}})", "/states", "one or more states"},
      {R"({"states": {"A": {"frames": ["S:z"]}}})", "/states/A/frames/0", "no sprite \"S:z\""},
      {R"({"sprite": "S", "states": {"A": {"frames": ["a"], "fps": 0}}})", "/states/A/fps", "positive"},
      {R"({"states": {"A": {}, "B": {}}})", "/initial", "names the first"},
      {R"({"initial": "A", "states": {"A": {}}, "transitions": [{"from": "A", "to": "C", "atEnd": true}]})",
       "/transitions/0/to", "a state's name"},
      {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "when": {"Fly": true}}]})",
       "/transitions/0/when/Fly", "no parameter \"Fly\""},
      {R"({"parameters": {"T": "trigger"}, "states": {"A": {}}, "transitions": [{"from": "*", "to": "A", "when": {"T": false}}]})",
       "/transitions/0/when/T", "only be waited for"},
      {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A"}]})", "/transitions/0",
       "\"when\" conditions or \"atEnd\""},
      {R"({"sprite": "S", "states": {"A": {"frames": ["a", "b"], "events": [{"frame": 2, "method": "M"}]}}})",
       "/states/A/events/0/frame", "one of the state's frames"},
      {R"({"sprite": "S", "states": {"A": {"frames": ["a"], "events": [{"frame": 0}]}}})",
       "/states/A/events/0/method", "needs the method's name"},
  };
  for (const Case& c : cases) {
    DataErrors errors;
    EXPECT_FALSE(
        AnimationController::Parse("X", nlohmann::json::parse(c.json), sprites, "animations/X.json", errors))
        << c.json;
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const DataError& e) {
      return e.path == c.path && e.message.find(c.error) != std::string::npos;
    });
    EXPECT_TRUE(found) << c.json << " wanted " << c.path << ": " << c.error
                       << (errors.empty() ? std::string(" got none") : " got " + errors.front().Text());
  }
}

}  // namespace
}  // namespace mox
