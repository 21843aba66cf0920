#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/physics/rigid_body.h"
#include "player/player.h"

namespace {

using mox::testing::TestGame;

constexpr float kFrame = 1.0f / 60;

// A floor whose right edge is at x = 10.5 (top at y = 0.5), the camera and the character at (5, 0.5).
std::string Ledge() {
  const std::string floor(31, '#');
  return R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [10, 6], "camera": {"orthographicSize": 7.9}},
    {"name": "Ground", "layer": "Ground", "position": [-20, 0], "tiles": {"rows": [")" +
         floor + R"("], "cells": {"#": {}}}},
    {"name": "Mox", "tag": "Player", "layer": "Player", "position": [5, 0.5],
     "body": {"gravityScale": 2.5, "fixedRotation": true},
     "colliders": [{"shape": "capsule", "offset": [0, 0.7], "size": [0.8, 1.4], "friction": 0},
                   {"shape": "box", "offset": [0, 0.15], "size": [0.6, 0.3]}],
     "behaviours": [{"type": "Player", "fields": {"mainCamera": "Main Camera", "YOKO": false,
                                                  "bullet": "Shot"}}]}]})";
}

enum class Moment { Landing, LeavingTheLedge };

// One run: the character drops from y = 4 or walks off the ledge; the script SCRIPT starts with that and
// the run records when the ground check first changes. Returns that time and whether a jump happened.
struct Run {
  double changedAt = -1;
  bool jumped = false;
};

Run Play(bool assist, Moment moment, const std::string& script) {
  TestGame game;
  game.store().SetInt(save_keys::kJumpAssist, assist ? 1 : 0);
  EXPECT_TRUE(game.LoadSceneJson(Ledge()));
  game.RunSeconds(0.5, kFrame);
  mox::Entity& mox = *game.engine().Find("Mox");
  Player& player = *mox.Get<Player>();
  auto& body = *mox.Component<mox::RigidBody>();
  if (moment == Moment::Landing) mox.SetPosition({0, 4});
  std::istringstream in((moment == Moment::LeavingTheLedge ? "0 axis Horizontal 1\n" : "") + script);
  mox::DataErrors errors;
  auto parsed = mox::InputScript::Parse(in, "test", errors);
  EXPECT_TRUE(parsed);
  game.engine().System<mox::Input>()->Play(*parsed);
  game.RunFrames(1, kFrame);
  const double start = game.engine().GetTime().unscaledTime;
  const bool from = moment == Moment::LeavingTheLedge;
  Run run;
  game.RunUntil(
      [&] {
        if (run.changedAt < 0 && player.isGrounded != from)
          run.changedAt = game.engine().GetTime().unscaledTime - start;
        // The drop never reaches this speed upwards, the walk off the ledge never does either.
        if (body.Velocity().y > 5) run.jumped = true;
        return false;
      },
      2.5, kFrame);
  return run;
}

std::string TapAt(double seconds) {
  return std::to_string(seconds) + " tap Jump\n";
}

TEST(ForgivingJumps, KeepAPressJustBeforeLandingAndAllowAJumpJustAfterALedgeOnlyWhenOn) {
  const double landing = Play(false, Moment::Landing, "").changedAt;
  const double ledge = Play(false, Moment::LeavingTheLedge, "").changedAt;
  ASSERT_GT(landing, 0.3);
  ASSERT_GT(ledge, 0.5);
  struct Case {
    const char* name;
    Moment moment;
    double pressAt;
    bool assist;
    bool jumps;
  };
  for (const Case c : {Case{"80 ms early, off", Moment::Landing, landing - 0.08, false, false},
                       Case{"80 ms early, on", Moment::Landing, landing - 0.08, true, true},
                       Case{"150 ms early, on", Moment::Landing, landing - 0.15, true, false},
                       Case{"50 ms late, off", Moment::LeavingTheLedge, ledge + 0.05, false, false},
                       Case{"50 ms late, on", Moment::LeavingTheLedge, ledge + 0.05, true, true},
                       Case{"150 ms late, on", Moment::LeavingTheLedge, ledge + 0.15, true, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Play(c.assist, c.moment, TapAt(c.pressAt)).jumped, c.jumps);
  }
}

TEST(ForgivingJumps, OnlyOneJumpForOneKeptPress) {
  const double landing = Play(false, Moment::Landing, "").changedAt;
  TestGame game;
  game.store().SetInt(save_keys::kJumpAssist, 1);
  ASSERT_TRUE(game.LoadSceneJson(Ledge()));
  game.RunSeconds(0.5, kFrame);
  mox::Entity& mox = *game.engine().Find("Mox");
  mox.SetPosition({0, 4});
  std::istringstream in(TapAt(landing - 0.05));
  mox::DataErrors errors;
  game.engine().System<mox::Input>()->Play(*mox::InputScript::Parse(in, "test", errors));
  int jumps = 0;
  bool up = false;
  game.RunUntil(
      [&] {
        const bool rising = mox.Component<mox::RigidBody>()->Velocity().y > 5;
        if (rising && !up) ++jumps;
        up = rising;
        return false;
      },
      3, kFrame);
  EXPECT_EQ(jumps, 1);
}

// A fresh store maps no pad button to the shot: the pad's A jumps and does not throw as well.
TEST(PadButtons, AnUnmappedPadJumpsWithAAndThrowsOnlyWithX) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(Ledge()));
  game.RunSeconds(0.5, kFrame);
  std::istringstream in("0 pad connect\n0.1 pad press a\n0.15 pad release a\n");
  mox::DataErrors errors;
  game.engine().System<mox::Input>()->Play(*mox::InputScript::Parse(in, "test", errors));
  bool jumped = false;
  mox::Entity& mox = *game.engine().Find("Mox");
  game.RunUntil(
      [&] {
        jumped = jumped || mox.Component<mox::RigidBody>()->Velocity().y > 5;
        return false;
      },
      0.4, kFrame);
  EXPECT_TRUE(jumped);
  EXPECT_EQ(game.engine().FindWithTag("Bullet"), nullptr);
  std::istringstream x("0 pad press x\n0.05 pad release x\n");
  game.engine().System<mox::Input>()->Play(*mox::InputScript::Parse(x, "test", errors));
  game.RunSeconds(0.1, kFrame);
  EXPECT_NE(game.engine().FindWithTag("Bullet"), nullptr);
}

}  // namespace
