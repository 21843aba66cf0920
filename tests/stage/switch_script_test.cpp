#include "stage/switch_script.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "platform/render/animator.h"

namespace {

using mox::testing::TestGame;

// A switch plate on the floor and a body tagged TAG dropped onto it.
std::string Scene(const std::string& fields, const std::string& tag = "Player") {
  return R"({"entities": [
    {"name": "Switch", "layer": "Ground", "position": [0, 0], "colliders": [{"shape": "box", "size": [2, 1]}],
     "behaviours": [{"type": "SwitchScript", "fields": {)" +
         fields + R"(}}]},
    {"name": "Body", "tag": ")" +
         tag + R"(", "layer": "Player", "position": [0, 1.2], "body": {"fixedRotation": true},
     "colliders": [{"shape": "box", "size": [0.8, 0.8]}]}]})";
}

struct SwitchFixture : ::testing::Test {
  TestGame game;
  SwitchScript& sw() { return *game.Find("Switch").Get<SwitchScript>(); }
  // Lets the body land, then lifts it far away so that the contact ends.
  void PressAndLeave() {
    game.RunSeconds(0.5);
    ASSERT_TRUE(sw().pushed || sw().antiswitch);
    game.Find("Body").SetPosition({20, 20});
    game.RunFrames(3);
  }
};

struct ReleaseCase {
  const char* name;
  const char* fields;
  bool pushedSoonAfter;  // 0.1 s after the contact ended
  bool pushedLater;      // 1.1 s after
};

TEST_F(SwitchFixture, ReleasesTimeSecondsAfterTheTouchUnlessOneTime) {
  for (const ReleaseCase c : {ReleaseCase{"timed", R"("time": 1)", true, false},
                              ReleaseCase{"one-time", R"("time": 1, "一度きり": true)", true, true},
                              ReleaseCase{"inverted", R"("time": 1, "antiswitch": true)", false, true}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(game.LoadSceneJson(Scene(c.fields)));
    PressAndLeave();
    EXPECT_EQ(sw().pushed, c.pushedSoonAfter);
    game.RunSeconds(1);
    EXPECT_EQ(sw().pushed, c.pushedLater);
    EXPECT_FALSE(sw().wait);
  }
}

TEST_F(SwitchFixture, OnlyTheCharacterAndWallsPressIt) {
  for (const char* tag : {"Player", "Wall", "Enemy"}) {
    SCOPED_TRACE(tag);
    ASSERT_TRUE(game.LoadSceneJson(Scene(R"("time": 1)", tag)));
    game.RunSeconds(0.5);
    EXPECT_EQ(sw().pushed, std::string(tag) != "Enemy");
  }
}

TEST_F(SwitchFixture, ABodyStillOnItAfterTheReleasePressesItAgain) {
  ASSERT_TRUE(game.LoadSceneJson(Scene(R"("time": 0.5)")));
  PressAndLeave();
  // Back on the plate before the release is due: ignored while it is pending, then pressed again.
  game.Find("Body").SetPosition({0, 1});
  game.RunSeconds(0.3);
  EXPECT_TRUE(sw().wait);
  game.RunSeconds(0.4);
  EXPECT_FALSE(sw().wait);
  EXPECT_TRUE(sw().pushed) << "the resting body's next contact presses it again";
}

}  // namespace
