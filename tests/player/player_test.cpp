#include "player/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/call_stage1_script.h"
#include "core/os.h"
#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/base/data_error.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "platform/render/camera_view.h"
#include "platform/render/window.h"
#include "player/level_end_flags.h"
#include "player/life_script.h"
#include "player/player_auto_control.h"
#include "player/soft_key_panel.h"
#include "stage/orb_script.h"

namespace {

using mox::testing::TestGame;

// A flat floor from x = -20 to 80 (top at y = 0.5), the camera at (10, 6) and the character standing at
// (PLAYER_X, 0.5) with FIELDS on its Player.
std::string Course(const std::string& fields = "", float playerX = 5, const std::string& extra = "") {
  std::string floor(100, '#');
  return R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [10, 6], "camera": {"orthographicSize": 7.9}},
    {"name": "Life", "rect": {"size": [500, 89]}, "behaviours": [{"type": "LifeScript"}]},
    {"name": "Ground", "layer": "Ground", "position": [-20, 0], "tiles": {"rows": [")" +
         floor + R"("], "cells": {"#": {}}}},
    {"name": "Mox", "tag": "Player", "layer": "Player", "position": [)" +
         std::to_string(playerX) + R"(, 0.5],
     "body": {"gravityScale": 2.5, "fixedRotation": true},
     "colliders": [{"shape": "capsule", "offset": [0, 0.7], "size": [0.8, 1.4], "friction": 0},
                   {"shape": "box", "offset": [0, 0.15], "size": [0.6, 0.3]}],
     "animator": {"controller": "Mox"},
     "behaviours": [{"type": "Player", "fields": {"mainCamera": "Main Camera", "lifeScript": "Life")" +
         (fields.empty() ? "" : ", " + fields) + R"(}}]})" + extra + "]}";
}

struct PlayerFixture : ::testing::Test {
  std::unique_ptr<TestGame> game;
  void SetUp() override { game = std::make_unique<TestGame>(); }
  mox::Engine& engine() { return game->engine(); }
  void Load(const std::string& json, const std::string& scene = "Test") {
    game->log().StartCapture();
    ASSERT_TRUE(game->LoadSceneJson(json, scene)) << ::testing::PrintToString(game->log().Captured());
  }
  // Loads the course and lets the start-of-scene freeze pass with the character standing.
  void Settle(const std::string& fields = "", float playerX = 5, const std::string& extra = "",
              const std::string& scene = "Test") {
    Load(Course(fields, playerX, extra), scene);
    game->RunSeconds(0.5);
  }
  Player& player() { return *engine().Find("Mox")->Get<Player>(); }
  mox::Entity& mox() { return *engine().Find("Mox"); }
  mox::Entity& camera() { return *engine().Find("Main Camera"); }
  mox::RigidBody& body() { return *mox().Component<mox::RigidBody>(); }
  mox::Input& input() { return *engine().System<mox::Input>(); }
  void Play(const std::string& text) {
    std::istringstream in(text);
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(in, "test script", errors);
    ASSERT_TRUE(script);
    input().Play(*script);
  }
  // Runs frames until the character has left the ground and come back; the number of take-offs seen.
  int CountJumps(double seconds) {
    int jumps = 0;
    bool up = false;
    game->RunUntil(
        [&] {
          const bool rising = body().Velocity().y > 1;
          if (rising && !up) ++jumps;
          up = rising;
          return false;
        },
        seconds);
    return jumps;
  }
};

// In water every press may swim, so only the cooldown stands between two presses and two strokes.
TEST_F(PlayerFixture, JumpCooldownSwallowsSecondPressTooSoon) {
  struct Case {
    const char* name;
    float gap;  // seconds between the presses
    int strokes;
  };
  for (const Case c : {Case{"0.05 s apart", 0.05f, 1}, Case{"0.2 s apart", 0.2f, 2}}) {
    SCOPED_TRACE(c.name);
    Settle("\"WATER\": true");
    Play("0 tap Jump\n" + std::to_string(c.gap) + " tap Jump\n");
    int strokes = 0;
    float last = player().jumpwaittime;
    game->RunUntil(
        [&] {
          // The timer starts again at a stroke, so a drop from one frame to the next marks one.
          // The two cases place the cooldown between 0.05 and 0.2 s.
          if (player().jumpwaittime < last) ++strokes;
          last = player().jumpwaittime;
          return false;
        },
        0.5);
    EXPECT_EQ(strokes, c.strokes);
  }
}

TEST_F(PlayerFixture, AirborneJumpPressDoesNothing) {
  Settle();
  Play("0 tap Jump\n0.3 tap Jump\n");
  EXPECT_EQ(CountJumps(1.5), 1);
}

TEST_F(PlayerFixture, JumpPressAfterLandingJumpsAgain) {
  Settle();
  Play("0 press Jump\n0.05 release Jump\n1.5 press Jump\n1.55 release Jump\n");
  EXPECT_EQ(CountJumps(3), 2);
}

TEST_F(PlayerFixture, StandingOnAStepsCornerByTheFeetStillJumps) {
  // A step from x = 5.5 to 8.5, its top at 1.5; the character's centre a quarter past its edge, so that only
  // the feet rest on it.
  Load(Course("", 8.75f, R"(, {"name": "Step", "layer": "Ground", "position": [6, 1],
      "tiles": {"rows": ["###"], "cells": {"#": {}}}})"));
  mox().SetPosition({8.75f, 1.5f});
  game->RunSeconds(0.5);
  ASSERT_NEAR(mox().Position().y, 1.5f, 0.05f) << "resting on the corner";
  ASSERT_NEAR(body().Velocity().y, 0, 0.01f);
  Play("0 tap Jump\n");
  EXPECT_EQ(CountJumps(1.5), 1) << "stuck on the corner, neither grounded nor falling";
}

TEST_F(PlayerFixture, PushedIntoABlocksSideJustBelowItsTopStepsOntoItInsteadOfHangingThere) {
  // A block from x = 7.5 to 10.5, its top at 2.5; the character in the air beside it, running into one of
  // its sides with its feet a little below the top, where the pad under them meets the block's corner.
  struct Case {
    const char* name;
    float below;  // the feet under the block's top
    int push;     // the run's direction: into the block from its left (1) or its right (-1)
  };
  const std::string block = R"(, {"name": "Block", "layer": "Ground", "position": [8, 1],
      "tiles": {"rows": ["###", "###"], "cells": {"#": {}}}})";
  for (const Case c :
       {Case{"a hair below, from the left", 0.03f, 1}, Case{"0.1 below, from the left", 0.1f, 1},
        Case{"0.14 below, from the right", 0.14f, -1}}) {
    SCOPED_TRACE(c.name);
    Settle("", 4, block);
    Play("0 axis Horizontal " + std::to_string(c.push) + "\n");
    mox().SetPosition({c.push > 0 ? 7.1f : 10.9f, 2.5f - c.below});
    body().SetVelocity({0, 0});
    game->RunSeconds(0.4);
    EXPECT_TRUE(player().isGrounded) << "held in the air at " << mox().Position().x << ", "
                                     << mox().Position().y;
    EXPECT_NEAR(mox().Position().y, 2.5f, 0.05f) << "on the block's top";
    EXPECT_GT(mox().Position().x, 7.5f);
    EXPECT_LT(mox().Position().x, 10.5f);
  }
}

TEST_F(PlayerFixture, JumpGainsForceTimesStepOverMass) {
  Settle();
  player().isGrounded = true;
  player().Jump();
  game->RunFrames(2, 0.02f);
  // One step of 700 × 0.02 ÷ 1, less one step of gravity (9.81 × 2.5 × 0.02), then another step of gravity.
  const float expected = 700 * 0.02f - 2 * 9.81f * 2.5f * 0.02f;
  EXPECT_NEAR(body().Velocity().y, expected, 0.05f);
}

TEST_F(PlayerFixture, HeavierBodyJumpsLower) {
  Settle();
  body().SetMass(2);
  player().isGrounded = true;
  player().Jump();
  game->RunFrames(1, 0.02f);
  // The doubled mass halves what the force gives but not the pull of gravity: 700 × 0.02 / 2 is 7,
  // less 0.49 for one step, which leaves 6.51.
  EXPECT_NEAR(body().Velocity().y, 700 * 0.02f / 2 - 9.81f * 2.5f * 0.02f, 0.05f);
}

int Bullets(mox::Engine& engine) {
  return int(engine.FindAllWithTag("Bullet").size());
}

TEST_F(PlayerFixture, TouchHalvesJumpOrThrowAndTheMiddleDoesNothing) {
  struct Case {
    const char* name;
    int offset;  // from the screen's middle, pixels
    bool jumps;
    bool throws;
  };
  for (const Case c : {Case{"right half", 1, true, false}, Case{"left half", -1, false, true},
                       Case{"exact middle", 0, false, false}}) {
    SCOPED_TRACE(c.name);
    Settle("\"bullet\": \"Shot\"");
    // ScreenWidth comes from the loaded Player, so it is read after Settle. One pixel to either
    // side decides, and ScreenWidth / 2 itself belongs to neither half.
    const int x = player().ScreenWidth / 2 + c.offset;
    ASSERT_GT(player().ScreenWidth, 0);
    Play("0 touch down 1 " + std::to_string(x) + " 100\n0.05 touch up 1 " + std::to_string(x) + " 100\n");
    game->RunFrames(3);
    EXPECT_EQ(body().Velocity().y > 1, c.jumps);
    EXPECT_EQ(Bullets(engine()) > 0, c.throws);
  }
}

TEST_F(PlayerFixture, AClickInALevelNeitherJumpsNorThrows) {
  for (const int offset : {100, -100}) {
    SCOPED_TRACE(offset > 0 ? "right half" : "left half");
    Settle("\"bullet\": \"Shot\"");
    const int x = player().ScreenWidth / 2 + offset;
    ASSERT_EQ(player().ScreenWidth, engine().System<mox::Window>()->Width()) << "the window's middle";
    Play("0 mouse down " + std::to_string(x) + " 100\n0.05 mouse up " + std::to_string(x) + " 100\n");
    game->RunFrames(6);
    EXPECT_LT(body().Velocity().y, 1);
    EXPECT_EQ(Bullets(engine()), 0);
  }
}

TEST_F(PlayerFixture, TouchIgnoredOutsideTiltScheme) {
  game->store().SetInt(save_keys::kSoftKey, 1);
  Settle("\"bullet\": \"Shot\"");
  const int right = player().ScreenWidth / 2 + 10;
  Play("0 touch down 1 " + std::to_string(right) + " 100\n0.05 touch up 1 " + std::to_string(right) +
       " 100\n");
  game->RunFrames(3);
  EXPECT_LT(body().Velocity().y, 1);
}

TEST_F(PlayerFixture, TiltWithinDeadBandNeitherMovesNorTurns) {
  struct Case {
    const char* name;
    float tilt;
    float gyro;
    float facing;  // horizontal scale: -1 right, +1 left
    float vx;
  };
  OS::And = true;
  // The amount is tilt × 5 × gyro, held to 1.8 at most, and the velocity is that times the speed
  // of 5: -0.06 with gyro 1 gives -1.5, and 1.0 gives 9. The dead band is judged on the tilt
  // before scaling: 0.04 would give an amount of 0.2 yet does nothing, while -0.06 with gyro 0.1
  // gives only -0.03 and still moves and turns.
  for (const Case c : {Case{"small tilt right", 0.04f, 1, -1, 0}, Case{"small tilt left", -0.04f, 1, -1, 0},
                       Case{"tilt left", -0.06f, 1, 1, -0.06f * 5 * 5},
                       Case{"weak gyro faces but barely moves", -0.06f, 0.1f, 1, -0.06f * 5 * 0.1f * 5},
                       Case{"strong tilt capped", 1.0f, 1, -1, 1.8f * 5}}) {
    SCOPED_TRACE(c.name);
    game->store().SetFloat(save_keys::kGyro, c.gyro);
    Settle();
    Play("0 accel " + std::to_string(c.tilt) + " 0 -1\n");
    game->RunSeconds(0.3);
    EXPECT_EQ(mox().LocalScale().x, c.facing);
    EXPECT_NEAR(Player::YOKOBULLET, c.vx, 1e-3f);
  }
}

TEST_F(PlayerFixture, AmountBeyondOneDashesAtWalkingSpeed) {
  struct Case {
    const char* name;
    int scheme;
    float move;  // soft-key slider, or Joy-Con y tilt stand-in through acceleration
    bool dash;
    float vx;
  };
  for (const Case c :
       {Case{"soft keys half", 1, 0.4f, false, 0.8f * 5}, Case{"soft keys strong", 1, 0.75f, true, 1.5f * 5},
        Case{"soft keys full", 1, 1.0f, true, 1.8f * 5}}) {
    SCOPED_TRACE(c.name);
    game->store().SetInt(save_keys::kSoftKey, c.scheme);
    Settle();
    ソフトウェアキーボードScript::Move = c.move;
    game->RunSeconds(0.3);
    EXPECT_EQ(mox().Component<mox::Animator>()->GetBool("Dash"), c.dash);
    EXPECT_FLOAT_EQ(player().speed, 5);
    EXPECT_NEAR(Player::YOKOBULLET, c.vx, 1e-3f);
    ソフトウェアキーボードScript::Move = 0;
  }
}

TEST_F(PlayerFixture, DashButtonWithKeysRunsAtDashSpeed) {
  Settle();
  Play("0 axis Horizontal 1\n0 press Dash\n");
  game->RunSeconds(0.3);
  EXPECT_FLOAT_EQ(player().speed, 8);
  EXPECT_NEAR(Player::YOKOBULLET, 8, 1e-3f);
}

TEST_F(PlayerFixture, FallingTenBelowCameraEmptiesLife) {
  struct Case {
    const char* name;
    float cameraY;  // the character stands at 0.5
    bool emptied;
  };
  for (const Case c : {Case{"just inside", 10.4f, false}, Case{"just below", 10.6f, true}}) {
    SCOPED_TRACE(c.name);
    Load(Course());
    camera().SetPosition({10, c.cameraY});
    game->RunSeconds(0.2);  // still frozen at the start of the scene: no check yet
    auto* life = engine().Find("Life")->Get<LifeScript>();
    EXPECT_EQ(life->Width(), 500);
    game->RunSeconds(0.1);
    EXPECT_EQ(life->Width() <= 0, c.emptied);
    EXPECT_EQ(LifeScript::miss, c.emptied);
  }
}

TEST_F(PlayerFixture, FallingOutInEndlessLosesCharacterOnce) {
  Load(Course("\"Endless\": true, \"Explosion\": \"Shot\""));
  camera().SetPosition({10, 11});
  game->RunSeconds(0.5);
  EXPECT_TRUE(player().stop);
  EXPECT_TRUE(player().落下);
  EXPECT_EQ(mox().LayerName(), "PlayerDamage");
  EXPECT_EQ(engine().Find("Life")->Get<LifeScript>()->Width(), 500);
  EXPECT_EQ(Bullets(engine()), 1);
}

TEST_F(PlayerFixture, EasyStartsWithoutAutoScrollOutsidePractice) {
  struct Case {
    const char* name;
    int mode;
    const char* scene;
    bool debug;
    bool autoOn;
  };
  // Level 0 clears both flags the scene asked for, except in L1000 or with debug on; level 1
  // leaves them alone.
  for (const Case c : {Case{"easy", 0, "L11", false, false}, Case{"easy practice", 0, "L1000", false, true},
                       Case{"easy debug", 0, "L11", true, true}, Case{"normal", 1, "L11", false, true}}) {
    SCOPED_TRACE(c.name);
    CallStage1Script::level = c.mode;
    Load(
        Course(std::string("\"AUTO\": true, \"TATEAUTO\": true, \"debug\": ") + (c.debug ? "true" : "false")),
        c.scene);
    game->RunFrames(1);
    EXPECT_EQ(player().AUTO, c.autoOn);
    EXPECT_EQ(player().TATEAUTO, c.autoOn);
  }
}

TEST_F(PlayerFixture, AutoOnEasyWithDebugSwitchesAutoScrollOff) {
  CallStage1Script::level = 0;
  Load(Course("\"debug\": true"), "L11");
  game->RunFrames(1);
  // With debug on at level 0, a call to Auto clears both flags and sets 0.03 in place of the 0.2
  // passed in, although debug keeps them at the start of a scene. The field is read at each call:
  // turned off below, it lets the arguments through without a new load.
  player().Auto(true, true, 0.2f);
  EXPECT_FALSE(player().AUTO);
  EXPECT_FALSE(player().TATEAUTO);
  EXPECT_FLOAT_EQ(player().AUTOSPEED, 0.03f);
  player().debug = false;
  player().Auto(true, false, 0.2f);
  EXPECT_TRUE(player().AUTO);
  EXPECT_FLOAT_EQ(player().AUTOSPEED, 0.2f);
}

TEST_F(PlayerFixture, DemoMoveFreezesThenWalksThenReleases) {
  Settle();
  player().DemoMove(1, false, false, true);
  game->RunSeconds(0.3);
  EXPECT_TRUE(player().stop);
  EXPECT_EQ(mox().LayerName(), "PlayerDamage");
  EXPECT_NEAR(body().Velocity().x, 0, 0.01f);
  EXPECT_EQ(Player::YOKOCHECK, 0);

  player().Scroll(true, false);  // clears the freeze, keeps the demo: a scripted walk
  game->RunSeconds(0.3);
  EXPECT_NEAR(Player::YOKOBULLET, 5, 1e-3f);
  EXPECT_EQ(mox().LocalScale().x, -1);

  // The layer returns within the call itself, before a frame runs; the jump needs a frame, and
  // DEMOjumpkey is cleared once it is used.
  player().DemoMove(0, false, true, false);
  EXPECT_EQ(mox().LayerName(), "Player");
  game->RunFrames(3);
  EXPECT_GT(body().Velocity().y, 1) << "the release's jump argument gives one jump";
  EXPECT_FALSE(player().DEMOjumpkey);
}

TEST_F(PlayerFixture, DemoStateIgnoresJumpButton) {
  Settle();
  player().DemoMove(0, false, false, true);
  // Clears the freeze, so that only the demo state is left to hold the jump back.
  player().stop = false;
  Play("0 tap Jump\n");
  game->RunFrames(5);
  EXPECT_LT(body().Velocity().y, 1);
}

TEST_F(PlayerFixture, AutoControlSendsEventsAfterTheirDelays) {
  Load(Course("", 5, R"(, {"name": "Auto", "behaviours": [{"type": "PlayerAutoControl", "fields": {
      "player": "Mox", "EventNumber": 2, "EventTime": [0.5, 0.5], "DEMOLRkey": [1, 0], "dash": [0, 0],
      "jump": [0, 0], "DEMOON": [1, 0]}}]})"));
  // Each delay counts from the event before it, so the events fall at 0.5 s and 1.0 s; the checks
  // come at 0.45, 0.55 and 1.05 s.
  game->RunSeconds(0.45);
  EXPECT_FALSE(player().stop);
  game->RunSeconds(0.1);
  EXPECT_TRUE(player().DEMO);
  EXPECT_EQ(player().DEMOmovekey, 1);
  game->RunSeconds(0.5);
  EXPECT_FALSE(player().DEMO);
  EXPECT_EQ(mox().LayerName(), "Player");
}

TEST_F(PlayerFixture, KeepInViewClampsToCameraEdges) {
  struct Case {
    const char* name;
    float x;
    float expected;
  };
  // Half the view's width at 16:9, about 14.04. The left edge keeps a margin of 0.2 and the right
  // one none, so the limits are -3.84 and 24.04. YOKO is off to keep the camera, and with it the
  // limits, at x = 10.
  const float half = 7.9f * 16 / 9;
  for (const Case c : {Case{"left of view", -6, 10 - half + 0.2f}, Case{"inside", 12, 12},
                       Case{"right of view", 26, 10 + half}}) {
    SCOPED_TRACE(c.name);
    Load(Course("\"YOKO\": false", c.x));
    game->RunFrames(2, 0.02f);
    EXPECT_NEAR(mox().Position().x, c.expected, 0.01f);
  }
}

// A camera that scrolls by itself holds back a hero who runs ahead of it. He used to be put back on the
// edge itself before every step and run half off the screen again in it; now all of him stays in view,
// he goes along at the camera's pace, and he still jumps and falls there.
TEST_F(PlayerFixture, HeldAtTheRightEdgeOfAScrollingViewTheCharacterStaysOnScreenAndStillJumps) {
  CallStage1Script::level = 1;
  Settle("\"AUTO\": true, \"AUTOSPEED\": 0.05", 20);
  ASSERT_TRUE(player().AUTO);
  Play("0 axis Horizontal 1\n");
  game->RunSeconds(4, 0.02f);
  auto right = [&] { return mox::CameraView::Main(engine())->ViewportToWorldPoint({1, 1}).x; };
  const float halfWidth = 0.4f;
  for (int i = 0; i < 50; ++i) {
    const float x = mox().Position().x, cam = camera().Position().x;
    game->RunFrames(1, 0.02f);
    ASSERT_LE(mox().Position().x + halfWidth, right()) << "wholly on screen at step " << i;
    ASSERT_NEAR(mox().Position().x - x, camera().Position().x - cam, 0.002f)
        << "at the edge's pace, step " << i;
  }
  Play("0 axis Horizontal 1\n0 tap Jump\n");
  float top = mox().Position().y;
  bool landed = false;
  for (int i = 0; i < 100 && !landed; ++i) {
    game->RunFrames(1, 0.02f);
    top = std::max(top, mox().Position().y);
    landed = top > 2 && mox().Position().y < 0.6f;
    ASSERT_LE(mox().Position().x + halfWidth, right()) << "wholly on screen in the air, step " << i;
  }
  EXPECT_GT(top, 3) << "a full jump at the edge";
  EXPECT_TRUE(landed) << "and down again, with nothing holding him up there";
}

TEST_F(PlayerFixture, CameraFollowStepsDeadZoneAndLimits) {
  struct Case {
    const char* name;
    mox::Vec2 cameraAt;
    float playerX;
    std::string fields;
    mox::Vec2 cameraAfter;
    float yoko;
    float tate;
  };
  // Horizontally the aim is x + 1 for a camera left of it and x + 2 for one right of it. At x = 20
  // a tenth of 21 - 10 is 1.1; at x = 5 a tenth of 7 - 10 is -0.3; at 8.5 the camera at 10 lies
  // between 9.5 and 10.5 and rests. Vertically the step is a quarter: (0.5 + 3 - 2 - 6) / 4 is
  // -1.125. The vertical cases use 8.5 to keep the horizontal follow still.
  const Case cases[] = {
      {"right: a tenth towards x + 1", {10, 6}, 20, "", {10 + 1.1f, 6}, -1.1f, 0},
      {"left: a tenth towards x + 2", {10, 6}, 5, "", {10 - 0.3f, 6}, 0.3f, 0},
      {"dead zone", {10, 6}, 8.5f, "", {10, 6}, 0, 0},
      {"right limit", {10, 6}, 20, "\"YOKOmax\": 13", {10, 6}, 0, 0},
      {"just inside right limit", {10, 6}, 20, "\"YOKOmax\": 14", {11.1f, 6}, -1.1f, 0},
      {"left limit", {10, 6}, 5, "\"YOKOlow\": 7", {10, 6}, 0, 0},
      {"offset shifts the aim", {10, 6}, 20, "\"cameraPosShiftx\": 2", {10 + 1.3f, 6}, -1.3f, 0},
      {"down: a quarter towards y + 3",
       {10, 6},
       8.5f,
       "\"TATE\": true, \"cameraPosShifty\": -2",
       {10, 6 - 1.125f},
       0,
       1.125f},
      {"up: a quarter towards y", {10, -4}, 8.5f, "\"TATE\": true", {10, -4 + 1.125f}, 0, -1.125f},
      {"upper limit", {10, -4}, 8.5f, "\"TATE\": true, \"TATEmax\": -5", {10, -4}, 0, 0},
      {"lower limit",
       {10, 6},
       8.5f,
       "\"TATE\": true, \"cameraPosShifty\": -2, \"TATElow\": 3",
       {10, 6},
       0,
       0},
      {"vertical dead zone", {10, 2}, 8.5f, "\"TATE\": true", {10, 2}, 0, 0},
      {"follow off", {10, 6}, 20, "\"YOKO\": false", {10, 6}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(Course(c.fields, c.playerX));
    camera().SetPosition(c.cameraAt);
    game->RunFrames(1, 0.02f);
    EXPECT_NEAR(camera().Position().x, c.cameraAfter.x, 1e-3f);
    EXPECT_NEAR(camera().Position().y, c.cameraAfter.y, 1e-3f);
    // The signals carry the camera's step with the sign turned: 1.1 to the right gives -1.1.
    EXPECT_NEAR(Player::YOKOCHECK, c.yoko, 1e-3f);
    EXPECT_NEAR(Player::TATECHECK, c.tate, 1e-3f);
  }
}

TEST_F(PlayerFixture, AutoScrollAdvancesAndSignalsOne) {
  CallStage1Script::level = 1;
  Load(Course("\"AUTO\": true, \"AUTOSPEED\": 0.1"));
  game->RunFrames(3, 0.02f);
  EXPECT_NEAR(camera().Position().x, 10.3f, 1e-4f);
  EXPECT_EQ(Player::YOKOCHECK, 1);
}

TEST_F(PlayerFixture, AutoAddAccumulatesAndStopResetsSpeed) {
  CallStage1Script::level = 1;
  Load(Course());
  game->RunFrames(1, 0.02f);
  player().AUTOadd(true, 0.01f);
  player().AUTOadd(true, 0.01f);
  EXPECT_TRUE(player().AUTO);
  // The calls add up: 2 × 0.01 on top of 0.03.
  EXPECT_NEAR(player().AUTOSPEED, 0.05f, 1e-6f);
  const float x = camera().Position().x;
  game->RunFrames(1, 0.02f);
  // Auto scroll takes the place of following, which with the character at x = 5 would pull the
  // camera left.
  EXPECT_NEAR(camera().Position().x - x, 0.05f, 1e-4f);
  player().AUTOadd(false, 0.5f);
  EXPECT_FALSE(player().AUTO);
  EXPECT_EQ(player().AUTOSPEED, 0);
}

TEST_F(PlayerFixture, ScrollWithoutFollowKeepsCameraAndFreeze) {
  Settle("", 20);
  player().stop = true;
  // Scroll(true, false) clears stop, as the demo test uses; with both arguments false it is left
  // set. The test then clears it by hand, so that a still camera shows that following is off and
  // not just that the freeze holds.
  player().Scroll(false, false);
  EXPECT_TRUE(player().stop);
  player().stop = false;
  const mox::Vec2 c = camera().Position();
  game->RunFrames(5, 0.02f);
  EXPECT_EQ(camera().Position().x, c.x);
}

TEST_F(PlayerFixture, StopFromGoalZeroesSignalsAndStandsStill) {
  Settle("", 20);
  Play("0 axis Horizontal 1\n");
  game->RunFrames(5, 0.02f);
  ASSERT_NE(Player::YOKOCHECK, 0);
  OrbScript::touched = true;
  game->RunFrames(5, 0.02f);
  EXPECT_TRUE(player().stop);
  EXPECT_EQ(Player::YOKOCHECK, 0);
  EXPECT_FALSE(mox().Component<mox::Animator>()->GetBool("Walk"));
}

TEST_F(PlayerFixture, BossBreakClearsOnlyInItsOwnScene) {
  struct Case {
    const char* name;
    const char* scene;
    bool dragon;
    bool boss5;
    bool clear;
  };
  for (const Case c : {Case{"dragon in L444", "L444", true, false, true},
                       Case{"dragon elsewhere", "L51", true, false, false},
                       Case{"level-5 boss in L51", "L51", false, true, true},
                       Case{"level-5 boss elsewhere", "L444", false, true, false}}) {
    SCOPED_TRACE(c.name);
    LevelEndFlags::orangeDragonBreak = c.dragon;
    LevelEndFlags::level5BossBreak = c.boss5;
    Load(Course(), c.scene);
    game->RunFrames(2);
    EXPECT_EQ(player().gameClear, c.clear);
  }
}

TEST_F(PlayerFixture, ClearLoadsNextLevelSevenSecondsLater) {
  mox::testing::TempDir data;
  mox::testing::CopyGameData(data, {"Level5"});
  game = std::make_unique<TestGame>(data.path());
  LevelEndFlags::orangeDragonBreak = true;
  Load(Course("\"ClearNextLevel\": 5"), "L444");
  game->RunSeconds(6.9);
  EXPECT_EQ(engine().ActiveScene(), "L444");
  game->RunSeconds(0.2);
  EXPECT_EQ(engine().ActiveScene(), "Level5");
}

}  // namespace
