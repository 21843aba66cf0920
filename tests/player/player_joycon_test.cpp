// The character in control scheme 2, on Joy-Con stand-ins.
#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/joycon/joycon_rumble.h"
#include "platform/joycon/joycon_stand_in.h"
#include "platform/joycon/joycon_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "player/player.h"

namespace {

using mox::JoyconButton;
using mox::JoyconStandIn;
using mox::testing::TestGame;

const char* kScene = R"({"entities": [
  {"name": "JoyConM", "behaviours": [{"type": "JoyconManager"}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [10, 6], "camera": {"orthographicSize": 7.9}},
  {"name": "Ground", "layer": "Ground", "position": [-20, 0], "tiles": {"rows": ["########################################################"], "cells": {"#": {}}}},
  {"name": "Mox", "tag": "Player", "layer": "Player", "position": [5, 0.5],
   "body": {"gravityScale": 2.5, "fixedRotation": true},
   "colliders": [{"shape": "capsule", "offset": [0, 0.7], "size": [0.8, 1.4], "friction": 0},
                 {"shape": "box", "offset": [0, 0.15], "size": [0.6, 0.3]}],
   "animator": {"controller": "Mox"},
   "behaviours": [{"type": "Player", "fields": {"mainCamera": "Main Camera", "bullet": "Shot"}}]}]})";

// Builds the expected request with the same RumbleToMotors conversion, so a test can state low,
// high and amplitude and leave the motor values to that function.
JoyconStandIn::RumbleRequest Rumble(float low, float high, float amplitude, uint32_t ms) {
  return {mox::RumbleToMotors(low, high, amplitude), ms};
}

struct PlayerJoyconFixture : ::testing::Test {
  TestGame game;
  std::vector<std::shared_ptr<JoyconStandIn>> connected;
  void Start(bool withRight = true) {
    connected.push_back(std::make_shared<JoyconStandIn>(true));
    if (withRight) connected.push_back(std::make_shared<JoyconStandIn>(false));
    game.engine().System<mox::JoyconSystem>()->SetScan([this] {
      return std::vector<std::shared_ptr<mox::JoyconDevice>>(connected.begin(), connected.end());
    });
    game.store().SetInt(save_keys::kSoftKey, 2);
    ASSERT_TRUE(game.LoadSceneJson(kScene));
    game.RunSeconds(0.5);
  }
  JoyconStandIn& right() { return *connected.back(); }
  JoyconStandIn& left() { return *connected.front(); }
  Player& player() { return *game.engine().Find("Mox")->Get<Player>(); }
  mox::RigidBody& body() { return *game.engine().Find("Mox")->Component<mox::RigidBody>(); }
  // The rumbles asked for after the start-of-scene landing.
  std::vector<JoyconStandIn::RumbleRequest> NewRumbles(size_t from) {
    auto all = right().Rumbles();
    // The start is capped at the list's size, so a list no longer than that gives an empty result
    // instead of an iterator past the end.
    return {all.begin() + long(std::min(from, all.size())), all.end()};
  }
};

TEST_F(PlayerJoyconFixture, XJumpsWithRumbleAndTakeOffAndLandingRumble) {
  Start();
  ASSERT_TRUE(player().joyconR) << "the right Joy-Con, not the first in the list";
  const size_t before = right().Rumbles().size();
  right().Press(JoyconButton::X);
  game.RunFrames(1);
  right().Release(JoyconButton::X);
  game.RunFrames(3);
  EXPECT_GT(body().Velocity().y, 1);
  const auto rumbles = NewRumbles(before);
  ASSERT_GE(rumbles.size(), 2u);
  EXPECT_EQ(rumbles[0], Rumble(300, 500, 0.6f, 50)) << "the jump";
  EXPECT_EQ(rumbles[1], Rumble(100, 200, 0.5f, 50)) << "leaving the ground";
  // A take-off near 14 against a pull of 9.81 × 2.5 a second is back on the ground after about
  // 1.15 s.
  game.RunSeconds(1.5);
  EXPECT_EQ(NewRumbles(before).back(), Rumble(100, 200, 0.5f, 50)) << "landing";
}

TEST_F(PlayerJoyconFixture, ZrThrowsWithRumble) {
  Start();
  const size_t before = right().Rumbles().size();
  right().Press(JoyconButton::ZR);
  game.RunFrames(1);
  right().Release(JoyconButton::ZR);
  game.RunFrames(1);
  EXPECT_EQ(game.engine().FindAllWithTag("Bullet").size(), 1u);
  const auto rumbles = NewRumbles(before);
  // Exactly one: neither the frame with ZR down nor the one after its release may add another.
  ASSERT_EQ(rumbles.size(), 1u);
  EXPECT_EQ(rumbles[0], Rumble(200, 300, 0.4f, 30));
}

TEST_F(PlayerJoyconFixture, TiltAlongYSteersAndStrongTiltDashesAtWalkingSpeed) {
  Start();
  right().SetAccelerometer({0, -0.5f, -1});
  game.RunSeconds(0.3);
  // The tilt's sign is turned round and the value tripled: -0.5 becomes 1.5, and times the speed
  // of 5 that is 7.5. An amount of 1.5 is above 1, which sets Dash while the speed factor stays 5.
  EXPECT_NEAR(Player::YOKOBULLET, 0.5f * 3 * 5, 1e-3f);
  EXPECT_EQ(game.engine().Find("Mox")->LocalScale().x, -1) << "faces right";
  EXPECT_TRUE(game.engine().Find("Mox")->Component<mox::Animator>()->GetBool("Dash"));
  right().SetAccelerometer({0, 0.04f, -1});
  game.RunSeconds(0.3);
  EXPECT_LT(Player::YOKOBULLET, 7) << "within the dead band the input stops driving; friction slows it";
  EXPECT_FALSE(game.engine().Find("Mox")->Component<mox::Animator>()->GetBool("Walk"));
}

TEST_F(PlayerJoyconFixture, WithoutRightJoyconNothingIsReadOrRumbled) {
  Start(false);
  EXPECT_FALSE(player().joyconR);
  left().Press(JoyconButton::Up);
  left().SetAccelerometer({0, -0.5f, -1});
  game.RunSeconds(0.3);
  EXPECT_TRUE(left().Rumbles().empty());
  // YOKOBULLET follows the body's horizontal velocity, and both stay near zero although the left
  // Joy-Con is tilted by the amount that gives 7.5 on the right one.
  EXPECT_NEAR(Player::YOKOBULLET, body().Velocity().x, 1e-3f);
  EXPECT_LT(std::abs(body().Velocity().x), 0.01f);
}

}  // namespace
