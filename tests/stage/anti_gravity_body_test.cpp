#include "stage/anti_gravity_body.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "platform/physics/rigid_body.h"

namespace {

using mox::testing::TestGame;

// Two touching anti-gravity zones from x = 2 to 10 and a body sliding through them at 4 units per second
// with no gravity of its own to speak of.
const char* kScene = R"({"entities": [
  {"name": "ZoneA", "tag": "antiGravity", "layer": "Zone", "position": [4, 0],
   "colliders": [{"shape": "box", "size": [4, 6], "trigger": true}]},
  {"name": "ZoneB", "tag": "antiGravity", "layer": "Zone", "position": [8, 0],
   "colliders": [{"shape": "box", "size": [4, 6], "trigger": true}]},
  {"name": "Crate", "layer": "Default", "position": [0, 0],
   "body": {"gravityScale": 0.5, "velocity": [4, 0]}, "colliders": [{"shape": "box", "size": [0.5, 0.5]}],
   "behaviours": [{"type": "反重力対応", "fields": {"gravity": 0.5}}]}]})";

TEST(AntiGravityBody, FlipsOnceThroughTwoTouchingZones) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(kScene));
  auto& crate = game.Find("Crate");
  auto* body = crate.Component<mox::RigidBody>();
  int flips = 0;
  float lastScale = 1;
  bool sawFlipped = false;
  game.RunUntil(
      [&] {
        // Keep it on its line: only the zones' effect on gravity and scale is under test.
        body->SetVelocity({4, 0});
        crate.SetPosition({crate.Position().x, 0});
        const float s = crate.LocalScale().y;
        if (s != lastScale) ++flips;
        lastScale = s;
        if (s < 0) {
          sawFlipped = true;
          EXPECT_FLOAT_EQ(body->GravityScale(), -0.5f);
        }
        return crate.Position().x > 12;
      },
      5);
  EXPECT_TRUE(sawFlipped);
  EXPECT_EQ(flips, 2) << "over on entering the first zone, back on leaving the second";
  EXPECT_FLOAT_EQ(crate.LocalScale().y, 1);
  EXPECT_FLOAT_EQ(body->GravityScale(), 0.5f);
  EXPECT_EQ(crate.Get<反重力対応>()->触れている反重力の数, 0);
}

}  // namespace
