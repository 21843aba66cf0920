#include "platform/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/input/input_script.h"
#include "platform/render/screen_fixture.h"

namespace mox {
namespace {

using testing::ScreenFixture;

// What a behaviour sees of the named input in each of its Updates, one letter per frame: D went down,
// H held, U went up (several letters when several hold).
class InputProbe : public Behaviour {
 public:
  std::string button = "Jump";
  std::vector<std::string> frames;
  std::vector<float> axis;
  void Update() override {
    const Input& in = *GetEngine().System<Input>();
    std::string f;
    if (in.GetButtonDown(button)) f += "D";
    if (in.GetButton(button)) f += "H";
    if (in.GetButtonUp(button)) f += "U";
    frames.push_back(f.empty() ? "-" : f);
    axis.push_back(in.GetAxisRaw("Horizontal"));
  }
};

struct InputFixture : ScreenFixture {
  InputFixture() {
    registerExtra = [](BehaviourRegistry& r) {
      r.Add<InputProbe>("InputProbe").Field("button", &InputProbe::button);
    };
    Boot();
  }
  InputProbe& Probe(const std::string& button = "Jump") {
    EXPECT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "P", "behaviours": [{"type": "InputProbe",
      "fields": {"button": ")" + button +
                                    R"("}}]}]})"));
    return *engine().Find("P")->Get<InputProbe>();
  }
  void Play(const std::string& text) {
    std::istringstream in(text);
    DataErrors errors;
    auto script = InputScript::Parse(in, "test script", errors);
    ASSERT_TRUE(script) << errors.front().Text();
    input().Play(*script);
  }
};

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (auto& x : v) s += x;
  return s;
}

TEST_F(InputFixture, ScriptedButtonGoesDownOnlyInItsOwnFrame) {
  InputProbe& p = Probe();
  Play("0.05 press Jump\n0.1 release Jump\n");
  game->RunFrames(9, 0.02f);
  // Frames at 0.02, 0.04, ...: pressed in the third, released in the fifth.
  EXPECT_EQ(Join(p.frames), "--DHHU----");
}

TEST_F(InputFixture, KeysDriveNamedButtonsAndRawAxesEvenWithinOneFrame) {
  InputProbe& p = Probe();
  input().Apply(KeyEvent{SDLK_SPACE, true});
  input().Apply(KeyEvent{SDLK_RIGHT, true});
  game->RunFrames(1);
  input().Apply(KeyEvent{SDLK_SPACE, true, /*repeat=*/true});
  input().Apply(KeyEvent{SDLK_LEFT, true});
  game->RunFrames(1);
  input().Apply(KeyEvent{SDLK_SPACE, false});
  input().Apply(KeyEvent{SDLK_RIGHT, false});
  game->RunFrames(1);
  input().Apply(KeyEvent{SDLK_SPACE, true});
  input().Apply(KeyEvent{SDLK_SPACE, false});
  input().Apply(KeyEvent{SDLK_LEFT, false});
  game->RunFrames(1);
  EXPECT_EQ(p.frames, (std::vector<std::string>{"DH", "H", "U", "DU"}))
      << "a key repeat is no new press; a tap within one frame still goes down and up";
  EXPECT_EQ(p.axis, (std::vector<float>{1, 0, -1, 0})) << "opposite keys cancel";
  EXPECT_TRUE(input().GetKeyDown("Space"));
  EXPECT_FALSE(input().GetKey("Space"));
}

TEST_F(InputFixture, GamePadButtonsBindToTheNumberedInputsAndTheStickToTheAxis) {
  InputProbe& p = Probe("2");
  // Frames come every 0.02 s; each command lands a little before a frame.
  Play(
      "0 pad connect\n0.09 pad press x\n0.15 pad release x\n0.19 pad axis leftx 0.1\n0.25 pad axis leftx "
      "-0.8\n"
      "0.29 pad press lefttrigger\n0.39 pad disconnect\n");
  auto until = [&](int frame) { game->RunFrames(frame - int(p.frames.size()), 0.02f); };
  until(6);
  EXPECT_TRUE(input().GetButton("Attack")) << "x also holds the Attack button";
  until(11);
  EXPECT_FLOAT_EQ(input().GetAxisRaw("Horizontal"), 0) << "inside the dead zone";
  until(14);
  EXPECT_NEAR(input().GetAxisRaw("Horizontal"), -0.8f, 0.001f);
  until(17);
  EXPECT_TRUE(input().GetButton("10")) << "a trigger pressed past half way holds its button";
  EXPECT_TRUE(input().AnyKey());
  until(22);
  EXPECT_EQ(input().PadCount(), 0);
  EXPECT_FALSE(input().GetButton("10")) << "a pad that went away holds nothing";
  EXPECT_EQ(Join(p.frames), "----DHHHU" + std::string(14, '-'))
      << "down in one frame only, up in one frame only";
}

TEST_F(InputFixture, ThePlayersDeadZoneReplacesTheSticksOwnAndStaysInRange) {
  Probe();
  Play("0 pad connect\n0.05 pad axis leftx 0.4\n");
  game->RunFrames(6, 0.02f);
  EXPECT_NEAR(input().GetAxisRaw("Horizontal"), 0.4f, 0.001f) << "outside the project's 0.2";
  input().SetStickDeadZone(0.5f);
  EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0);
  input().SetStickDeadZone(-1);
  EXPECT_NEAR(input().GetAxisRaw("Horizontal"), 0.4f, 0.001f) << "no less than none";
  Play("0 pad axis leftx 1\n");
  game->RunFrames(2, 0.02f);
  input().SetStickDeadZone(5);
  EXPECT_NEAR(input().GetAxisRaw("Horizontal"), 1, 0.001f) << "a full push always reads";
}

TEST_F(InputFixture, BindingsAreNamedForThePlayer) {
  EXPECT_EQ(input().KeyNames("Jump"), (std::vector<std::string>{"Space"}));
  EXPECT_EQ(input().PadNames("Jump"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(input().PadNames("10"), (std::vector<std::string>{"lefttrigger"}));
  EXPECT_EQ(input().AxisKeyNames("Horizontal", false), (std::vector<std::string>{"Left"}));
  EXPECT_EQ(input().AxisKeyNames("Vertical", true), (std::vector<std::string>{"Up"}));
  EXPECT_TRUE(input().AxisPadNames("Vertical", true).empty()) << "the stick is not listed";
  EXPECT_TRUE(input().KeyNames("NoSuchButton").empty());
}

TEST_F(InputFixture, TouchesCarryTheirPositionAndPhase) {
  Probe();
  auto phases = [&] {
    std::string s;
    for (const Touch& t : input().Touches())
      s += std::to_string(t.fingerId) + ":" + "BMSEC"[int(t.phase)] + " ";
    return s;
  };
  input().Apply(TouchEvent{77, PointerAction::Down, {250, 40}});
  game->RunFrames(1);
  EXPECT_EQ(phases(), "0:B ");
  EXPECT_EQ(input().Touches()[0].position, (Vec2{250, 40}));
  EXPECT_TRUE(input().PointerWentDown());
  input().Apply(TouchEvent{78, PointerAction::Down, {20, 40}});
  input().Apply(TouchEvent{77, PointerAction::Move, {260, 50}});
  game->RunFrames(1);
  EXPECT_EQ(phases(), "0:M 1:B ");
  EXPECT_EQ(input().Touches()[0].deltaPosition, (Vec2{10, 10}));
  game->RunFrames(1);
  EXPECT_EQ(phases(), "0:S 1:S ");
  EXPECT_FALSE(input().PointerWentDown());
  input().Apply(TouchEvent{77, PointerAction::Up, {260, 50}});
  input().Apply(TouchEvent{79, PointerAction::Down, {100, 100}});
  input().Apply(TouchEvent{79, PointerAction::Up, {100, 100}});
  game->RunFrames(1);
  EXPECT_EQ(phases(), "0:E 1:S 2:B ") << "a touch that began and ended in one frame is first seen beginning";
  game->RunFrames(1);
  EXPECT_EQ(phases(), "1:S 2:E ");
  game->RunFrames(1);
  EXPECT_EQ(input().TouchCount(), 1);
}

TEST_F(InputFixture, TheMouseIsNeverATouchButItsLeftButtonIsAPointerPressForTheInterface) {
  Probe();
  input().Apply(MouseButtonEvent{0, true, {30, 40}});
  game->RunFrames(1);
  EXPECT_EQ(input().TouchCount(), 0);
  EXPECT_TRUE(input().PointerWentDown());
  EXPECT_TRUE(input().AnyKey());
  ASSERT_EQ(input().PointerEvents().size(), 1u);
  EXPECT_EQ(input().PointerEvents()[0].pointer, -1) << "the interface hears it as the mouse";
  input().Apply(MouseMoveEvent{{50, 40}});
  game->RunFrames(1);
  EXPECT_EQ(input().TouchCount(), 0);
  EXPECT_EQ(input().MousePosition(), (Vec2{50, 40}));
  input().Apply(MouseButtonEvent{0, false, {50, 40}});
  game->RunFrames(1);
  EXPECT_EQ(input().TouchCount(), 0);
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  input().Apply(TouchEvent{5, PointerAction::Down, {10, 10}});
  input().Apply(MouseButtonEvent{0, true, {50, 40}});
  game->RunFrames(1);
  ASSERT_EQ(input().TouchCount(), 1) << "a finger is a touch, the mouse beside it is not";
  EXPECT_EQ(input().Touches()[0].position, (Vec2{10, 10}));
}

TEST_F(InputFixture, AccelerometerReadsZeroWithoutASensorAndTheStandInValueWhenScripted) {
  Probe();
  game->RunFrames(1);
  EXPECT_EQ(input().Accelerometer(), (Acceleration{0, 0, 0}));
  Play("0 accel 0.25 0 -1\n");
  game->RunFrames(1);
  EXPECT_EQ(input().Accelerometer(), (Acceleration{0.25f, 0, -1}));
}

TEST_F(InputFixture, AnUnknownInputNameIsLoggedOnceAndReadsAsNothing) {
  Probe("Fly");
  game->RunFrames(3);
  auto lines = game->log().Captured();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find("no input button named \"Fly\"") != std::string::npos;
                          }),
            1);
}

TEST(InputBindingsData, MistakesInTheProjectSettingsAreReportedAtTheirPlace) {
  struct Case {
    const char* input;
    const char* path;
    const char* error;
  };
  const Case cases[] = {
      {R"({"buttons": {"Jump": {"keys": ["Spacebar"]}}})", "/input/buttons/Jump/keys/0",
       "unknown key names \"Spacebar\""},
      {R"({"buttons": {"Jump": {"pad": ["triangle"]}}})", "/input/buttons/Jump/pad/0",
       "unknown pad button names"},
      {R"({"buttons": {"Jump": {"key": ["Z"]}}})", "/input/buttons/Jump/key", "unknown key"},
      {R"({"axes": {"Horizontal": {"stick": "wheel"}}})", "/input/axes/Horizontal/stick",
       "unknown stick axis"},
      {R"({"axes": {"Horizontal": {"deadZone": 1}}})", "/input/axes/Horizontal/deadZone", "below 1"},
  };
  for (const Case& c : cases) {
    DataErrors errors;
    InputBindings::Parse(nlohmann::json{{"input", nlohmann::json::parse(c.input)}}, errors);
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const DataError& e) {
      return e.path == c.path && e.message.find(c.error) != std::string::npos;
    });
    EXPECT_TRUE(found) << c.input
                       << (errors.empty() ? std::string(" gave no error") : " gave " + errors.front().Text());
  }
}

}  // namespace
}  // namespace mox
