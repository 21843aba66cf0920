#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/render/screen_fixture.h"

namespace mox {
namespace {

using testing::Receiver;
using testing::ScreenFixture;

TEST(InputScriptText, LinesThatCannotBePlayedAreReportedWithTheirNumber) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"soon press Jump", "expected a time in seconds"},
      {"-1 press Jump", "expected a time in seconds"},
      {"0 press", "usage: TIME press|release|tap BUTTON"},
      {"0 axis Horizontal 2", "-1 to 1"},
      {"0 key Hyperspace", "unknown key name \"Hyperspace\""},
      {"0 touch down 0 10", "usage: TIME touch down|move|up ID X Y"},
      {"0 touch wiggle 0 10 10", "usage: TIME touch down|move|up ID X Y"},
      {"0 click", "usage: TIME click ENTITY"},
      {"0 pad press triangle", "unknown pad button \"triangle\""},
      {"0 dance", "unknown command \"dance\""},
      // Numbers the playback could not order or convert.
      {"nan press Jump", "expected a time in seconds"},
      {"inf press Jump", "expected a time in seconds"},
      {"+1e300 press Jump", "expected a time in seconds"},
      {"0 touch down inf 10 10", "usage: TIME touch down|move|up ID X Y"},
      {"0 touch down 1e30 10 10", "usage: TIME touch down|move|up ID X Y"},
      {"0 touch down 1.5 10 10", "usage: TIME touch down|move|up ID X Y"},
      {"0 mouse move nan 10", "usage: TIME mouse down|move|up X Y"},
  };
  for (const Case& c : cases) {
    std::istringstream in(std::string("# a comment\n\n0 press Jump\n") + c.line + "\n");
    DataErrors errors;
    EXPECT_FALSE(InputScript::Parse(in, "s.txt", errors)) << c.line;
    ASSERT_FALSE(errors.empty()) << c.line;
    EXPECT_EQ(errors.front().path, "line 4") << c.line;
    EXPECT_NE(errors.front().message.find(c.error), std::string::npos)
        << c.line << ": " << errors.front().message;
  }
}

TEST(InputScriptText, RelativeTimesCountFromTheLineBeforeAndTextKeepsItsSpaces) {
  std::istringstream in("1 press Jump\n+0.5 release Jump\n0.2 type モックス 号\n+1 key Left Shift\n");
  DataErrors errors;
  auto script = InputScript::Parse(in, "s.txt", errors);
  ASSERT_TRUE(script);
  const auto& c = script->Commands();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_DOUBLE_EQ(c[0].time, 0.2) << "commands are played in time order";
  EXPECT_EQ(c[0].name, "モックス 号");
  EXPECT_DOUBLE_EQ(c[1].time, 1);
  EXPECT_DOUBLE_EQ(c[2].time, 1.2) << "+1 after the line at 0.2";
  EXPECT_EQ(c[2].name, "Left Shift");
  EXPECT_DOUBLE_EQ(c[3].time, 1.5);
}

struct ScriptedRun : ScreenFixture {
  ScriptedRun() { Boot(); }
};

TEST_F(ScriptedRun, ScriptClicksAControlByItsEntityNameAndTypesIntoAField) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
    {"name": "Target", "behaviours": [{"type": "Receiver"}]},
    {"name": "Start Button", "rect": {"size": [80, 30], "position": [0, 40]}, "image": {},
     "button": {"onClick": {"target": "Target", "method": "TakeString", "arg": "L11"}}},
    {"name": "Name", "rect": {"size": [160, 30], "position": [0, -40]}, "image": {},
     "inputField": {"onCommit": {"target": "Target", "method": "TakeString"}}}]})"));
  std::istringstream in("0.1 click Start Button\n0.2 click Name\n0.3 type ヌカ\n0.4 key Return\n0.5 quit\n");
  DataErrors errors;
  auto script = InputScript::Parse(in, "s.txt", errors);
  ASSERT_TRUE(script);
  input().Play(*script);
  game->RunSeconds(0.45);
  EXPECT_EQ(engine().Find("Target")->Get<Receiver>()->calls,
            (std::vector<std::string>{"TakeString(L11)", "TakeString(ヌカ)"}));
  EXPECT_FALSE(window().CloseRequested());
  game->RunSeconds(0.1);
  EXPECT_TRUE(window().CloseRequested()) << "quit asks the run loop to stop";
  EXPECT_TRUE(input().ScriptFinished());
}

TEST_F(ScriptedRun, ClickOnAControlThatIsNotOnTheScreenIsLogged) {
  ASSERT_TRUE(game->LoadSceneJson(
      R"({"entities": [{"name": "Hidden", "active": false, "rect": {}, "button": {}}]})"));
  std::istringstream in("0 click Hidden\n");
  DataErrors errors;
  input().Play(*InputScript::Parse(in, "s.txt", errors));
  game->RunFrames(2);
  EXPECT_TRUE(game->log().Contains("input script line 1: no interface control named \"Hidden\""));
}

}  // namespace
}  // namespace mox
