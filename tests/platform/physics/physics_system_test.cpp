#include "platform/physics/physics_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_fixture.h"

namespace mox {
namespace {

using testing::PhysicsTable;
using testing::PhysicsTest;
using testing::Probe;
using testing::ZoneCounter;

constexpr float kStep = 0.02f;

// ---- falling and resting ----

struct RestCase {
  const char* what;
  const char* ground;    // the ground entity, named "Ground", its top at y = 0.5
  const char* collider;  // the falling body's collider
  float halfHeight;      // from the body's centre to the bottom of its collider
};

using BodyComesToRest = PhysicsTable<RestCase>;

TEST_P(BodyComesToRest, OnTheGroundWithOneContactBegun) {
  const RestCase& c = GetParam();
  ASSERT_TRUE(Load(std::string(c.ground) + R"(, {"name": "Body", "position": [4, 3], "body": {},
    "behaviours": [{"type": "Probe"}], "colliders": [)" +
                   c.collider + "]}"));
  Steps(150);
  const float rest = 0.5f + c.halfHeight;
  EXPECT_GT(Find("Body").Position().y, rest - 0.005f) << c.what << " sank into the ground";
  EXPECT_LT(Find("Body").Position().y, rest + 0.03f) << c.what << " floats above the ground";
  EXPECT_NEAR(Body("Body").Velocity().y, 0, 0.01f) << c.what;
  EXPECT_NEAR(Find("Body").Position().x, 4, 0.01f) << c.what;
  const Probe& p = Get<Probe>("Body");
  EXPECT_EQ(p.Count("CollisionEnter", "Ground"), 1) << c.what;
  EXPECT_EQ(p.Count("CollisionExit"), 0) << c.what;
  ASSERT_FALSE(p.seen.empty());
  EXPECT_NEAR(p.seen.front().normal.y, 1, 1e-4f) << "the normal points from the ground up to the body";
}

const char* const kBoxGround =
    R"({"name": "Ground", "layer": "Ground", "colliders": [{"shape": "box", "size": [20, 1]}]})";
const char* const kTileGround =
    R"({"name": "Ground", "layer": "Ground", "tiles": {"rows": ["##########"], "cells": {"#": {}}}})";

INSTANTIATE_TEST_SUITE_P(
    EveryShape, BodyComesToRest,
    ::testing::Values(
        RestCase{"box", kBoxGround, R"({"shape": "box"})", 0.5f},
        RestCase{"circle", kBoxGround, R"({"shape": "circle", "radius": 0.5})", 0.5f},
        RestCase{"capsule", kBoxGround, R"({"shape": "capsule", "size": [0.8, 1.8]})", 0.9f},
        RestCase{"octagon", kBoxGround,
                 R"({"shape": "polygon", "points": [[-0.2, -0.5], [0.2, -0.5], [0.5, -0.2], [0.5, 0.2],
                                   [0.2, 0.5], [-0.2, 0.5], [-0.5, 0.2], [-0.5, -0.2]]})",
                 0.5f},
        RestCase{"box on tiles", kTileGround, R"({"shape": "box"})", 0.5f},
        RestCase{"box offset down by its collider", kBoxGround, R"({"shape": "box", "offset": [0, -0.5]})",
                 1.0f},
        RestCase{"box on an edge", R"({"name": "Ground", "layer": "Ground", "colliders": [
                                 {"shape": "edge", "points": [[-10, 0.5], [0, 0.5], [10, 0.5]]}]})",
                 R"({"shape": "box"})", 0.5f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PhysicsTest, CapsuleRunningIntoABlocksCornerAtItsWidestFallsOrStepsUpInsteadOfHangingThere) {
  // A block from x = -0.5 to 0.5, its top at 0.5; a frictionless capsule of the character's size (its lower
  // end's centre 0.3 below its own) runs into the block's left side with that centre about level with the
  // top.
  for (const float above : {-0.01f, 0.0f, 0.008f, 0.015f}) {
    SCOPED_TRACE(::testing::Message() << "the end's centre " << above << " above the block's top");
    ASSERT_TRUE(Load(R"({"name": "Block", "layer": "Ground", "tiles": {"rows": ["#"], "cells": {"#": {}}}},
      {"name": "Runner", "layer": "Player", "position": [-0.95, )" +
                     std::to_string(0.8f + above) +
                     R"(], "body": {"fixedRotation": true, "gravityScale": 2.5},
       "behaviours": [{"type": "Runner", "fields": {"speed": 5}}],
       "colliders": [{"shape": "capsule", "size": [0.8, 1.4], "friction": 0}]})"));
    Steps(40);
    const Vec2 at = Find("Runner").Position();
    const bool onTop = at.x > -0.5f && at.y > 1.15f;
    const bool fell = at.y < -0.5f;
    EXPECT_TRUE(onTop || fell) << "held at " << at.x << ", " << at.y;
  }
}

// ---- forces ----

struct ForceCase {
  const char* what;
  float mass;
  float gravityScale;
  Vec2 force;
  ForceMode mode;
  bool beforeTheBodyExists;
  Vec2 gained;  // velocity after one step (for an impulse: at once)
};

using OneStepForce = PhysicsTable<ForceCase>;

TEST_P(OneStepForce, GivesExactlyForceTimesStepOverMass) {
  const ForceCase& c = GetParam();
  ASSERT_TRUE(Load(R"({"name": "Body", "body": {"mass": )" + std::to_string(c.mass) +
                   R"(, "gravityScale": )" + std::to_string(c.gravityScale) +
                   R"(}, "colliders": [{"shape": "box"}]})"));
  if (!c.beforeTheBodyExists) Steps(1);
  const Vec2 before = Body("Body").Velocity();
  Body("Body").AddForce(c.force, c.mode);
  // Float rounding of the step length alone: a force applied twice, or not divided by the mass, is far off.
  constexpr float kExact = 2e-5f;
  if (c.mode == ForceMode::Impulse) {
    EXPECT_NEAR(Body("Body").Velocity().x - before.x, c.gained.x, kExact) << c.what;
    EXPECT_NEAR(Body("Body").Velocity().y - before.y, c.gained.y, kExact) << c.what;
    return;
  }
  Steps(1);
  const Vec2 gravity{0, -9.81f * c.gravityScale * kStep};
  EXPECT_NEAR(Body("Body").Velocity().x - before.x - gravity.x, c.gained.x, kExact) << c.what;
  EXPECT_NEAR(Body("Body").Velocity().y - before.y - gravity.y, c.gained.y, kExact) << c.what;
  const Vec2 after = Body("Body").Velocity();
  Steps(1);
  EXPECT_NEAR(Body("Body").Velocity().y - after.y, gravity.y, kExact)
      << c.what << ": the force lasts one step";
}

INSTANTIATE_TEST_SUITE_P(
    ForceAndImpulse, OneStepForce,
    ::testing::Values(
        ForceCase{"jump, mass 1", 1, 0, {0, 700}, ForceMode::Force, false, {0, 14}},
        ForceCase{"swim stroke, mass 4", 4, 0, {0, 350}, ForceMode::Force, false, {0, 1.75f}},
        ForceCase{"jump under gravity", 1, 2.5f, {0, 700}, ForceMode::Force, false, {0, 14}},
        ForceCase{"sideways, mass 2", 2, 0, {-30, 0}, ForceMode::Force, false, {-0.3f, 0}},
        ForceCase{"added before the body entered the world", 1, 0, {0, 700}, ForceMode::Force, true, {0, 14}},
        ForceCase{"impulse", 2, 0, {3, 1}, ForceMode::Impulse, false, {1.5f, 0.5f}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- drag and gravity scale ----

struct FallCase {
  const char* what;
  float drag;
  float gravityScale;
  float mass;
  bool setAtRunTime;  // through the body's setters after the first step, as water zones do
};

using Fall = PhysicsTable<FallCase>;

TEST_P(Fall, FollowsGravityScaleAndDragStepByStep) {
  const FallCase& c = GetParam();
  if (c.setAtRunTime) {
    ASSERT_TRUE(Load(R"({"name": "Body", "body": {}, "colliders": [{"shape": "box"}]})"));
    Steps(1);
    Body("Body").SetVelocity({0, 0});
    Body("Body").SetDrag(c.drag);
    Body("Body").SetGravityScale(c.gravityScale);
    Body("Body").SetMass(c.mass);
  } else {
    ASSERT_TRUE(Load(R"({"name": "Body", "body": {"drag": )" + std::to_string(c.drag) +
                     R"(, "gravityScale": )" + std::to_string(c.gravityScale) + R"(, "mass": )" +
                     std::to_string(c.mass) + R"(}, "colliders": [{"shape": "box"}]})"));
  }
  double v = 0;
  // 30 steps stay below Box2D's speed limit of 2 units per step, which the shot's -13.5 reaches at 38.
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    v = (v + kStep * -9.81 * c.gravityScale) / (1 + kStep * c.drag);
    ASSERT_NEAR(Body("Body").Velocity().y, v, 1e-3 * std::max(1.0, std::abs(v)))
        << c.what << " at step " << i;
  }
  EXPECT_FLOAT_EQ(Body("Body").Drag(), c.drag);
  EXPECT_FLOAT_EQ(Body("Body").GravityScale(), c.gravityScale);
  EXPECT_FLOAT_EQ(Body("Body").Mass(), c.mass);
}

INSTANTIATE_TEST_SUITE_P(ScalesAndDrags, Fall,
                         ::testing::Values(FallCase{"plain", 0, 1, 1, false},
                                           FallCase{"the character's gravity", 0, 2.5f, 1, false},
                                           FallCase{"anti-gravity", 0, -2.5f, 1, false},
                                           FallCase{"anti-gravity shot", 0, -13.5f, 1, false},
                                           FallCase{"water", 1.5f, 1, 1, true},
                                           FallCase{"starting in water", 0.4f, 0.5f, 4, false},
                                           FallCase{"drag without gravity", 3, 0, 1, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- ending contacts and overlaps ----

enum class Ending {
  Leave,
  DiverDestroyed,
  DiverDeactivated,
  ZoneDestroyedBetweenSteps,
  ZoneDeactivated,
  ZoneRelayered
};

struct EndingCase {
  const char* what;
  Ending ending;
  bool diverCounts;  // the diver's own counter must also come back to 0 (it still runs)
  bool zoneCounts;   // the zone's probe must see the diver leave
};

using OverlapEnds = PhysicsTable<EndingCase>;

TEST_P(OverlapEnds, WithOneEndEventSoCountersComeBackToZero) {
  const EndingCase& c = GetParam();
  ASSERT_TRUE(Load(R"(
    {"name": "Water", "tag": "water", "layer": "Zone", "behaviours": [{"type": "Probe"}],
     "colliders": [{"shape": "box", "size": [4, 4], "trigger": true}]},
    {"name": "Deep", "tag": "water", "layer": "Zone", "position": [1, 0],
     "colliders": [{"shape": "box", "size": [4, 4], "trigger": true}]},
    {"name": "Diver", "layer": "Player", "body": {"gravityScale": 0},
     "behaviours": [{"type": "ZoneCounter"}, {"type": "Probe"}], "colliders": [{"shape": "circle", "radius": 0.25}]})"));
  Steps(2);
  ASSERT_EQ(Get<ZoneCounter>("Diver").zones, 2) << "two overlapping zones count twice";
  ZoneCounter& counter = Get<ZoneCounter>("Diver");
  Entity& water = Find("Water");
  Entity& deep = Find("Deep");
  const EntityRef diver = Find("Diver").Ref();
  switch (c.ending) {
    case Ending::Leave:
      Body("Diver").SetVelocity({-20, 0});
      break;
    case Ending::DiverDestroyed:
      game->engine().Destroy(*diver.Get());
      break;
    case Ending::DiverDeactivated:
      diver->SetActive(false);
      break;
    case Ending::ZoneDestroyedBetweenSteps:
      game->engine().Destroy(water);
      game->engine().Destroy(deep);
      game->RunFrames(1, kStep / 2);  // removed at the end of a frame without a step
      break;
    case Ending::ZoneDeactivated:
      water.SetActive(false);
      deep.SetActive(false);
      break;
    case Ending::ZoneRelayered:
      water.SetLayer(Layer("UI"));
      deep.SetLayer(Layer("UI"));
      break;
  }
  Steps(20);
  if (c.diverCounts) {
    EXPECT_EQ(counter.zones, 0) << c.what;
    EXPECT_EQ(diver->Get<Probe>()->Count("TriggerExit", "Water"), 1) << c.what;
    EXPECT_EQ(diver->Get<Probe>()->Count("TriggerExit", "Deep"), 1) << c.what;
  }
  if (c.zoneCounts) {
    const Probe& zone = *water.Get<Probe>();
    EXPECT_EQ(zone.Count("TriggerExit", "Diver"), 1) << c.what;
    EXPECT_EQ(zone.seen.back().otherTag, "Untagged") << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, OverlapEnds,
    ::testing::Values(EndingCase{"the diver swims out", Ending::Leave, true, true},
                      EndingCase{"the diver is destroyed", Ending::DiverDestroyed, false, true},
                      EndingCase{"the diver is deactivated", Ending::DiverDeactivated, false, true},
                      EndingCase{"the zones are removed", Ending::ZoneDestroyedBetweenSteps, true, false},
                      EndingCase{"the zones are deactivated", Ending::ZoneDeactivated, true, false},
                      EndingCase{"the zones move to a layer the diver does not touch", Ending::ZoneRelayered,
                                 true, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PhysicsTest, RemovedEntityEndsItsContactsWithItsNameAndTagButNoPointer) {
  ASSERT_TRUE(Load(
      R"({"name": "Ground", "tag": "Wall", "layer": "Ground", "colliders": [{"shape": "box", "size": [10, 1]}]},
    {"name": "Body", "position": [0, 1.0], "body": {}, "behaviours": [{"type": "Probe"}], "colliders": [{"shape": "box"}]})"));
  Steps(30);
  game->engine().Destroy(Find("Ground"));
  game->RunFrames(1, kStep / 2);
  Steps(1);
  const Probe& p = Get<Probe>("Body");
  ASSERT_EQ(p.Count("CollisionExit", "Ground"), 1);
  const auto exit =
      std::find_if(p.seen.begin(), p.seen.end(), [](auto& s) { return s.kind == "CollisionExit"; });
  EXPECT_TRUE(exit->otherGone);
  EXPECT_EQ(exit->otherTag, "Wall");
  EXPECT_EQ(p.Count("CollisionStay") + p.Count("CollisionEnter"), 30) << "touching from the first step on";
}

TEST_F(PhysicsTest, SceneLoadEndsTheOverlapsOfASurvivorWithEverythingItRemoves) {
  ASSERT_TRUE(Load(R"({"name": "Water", "tag": "water", "layer": "Zone",
      "colliders": [{"shape": "box", "size": [4, 4], "trigger": true}]},
    {"name": "Diver", "layer": "Player", "survivesLoads": true, "body": {"gravityScale": 0},
     "behaviours": [{"type": "ZoneCounter"}], "colliders": [{"shape": "circle", "radius": 0.25}]})"));
  Steps(2);
  ASSERT_EQ(Get<ZoneCounter>("Diver").zones, 1);
  ASSERT_TRUE(Load(R"({"name": "Dry"})"));
  Steps(2);
  EXPECT_EQ(Get<ZoneCounter>("Diver").zones, 0);
}

// ---- layers ----

struct LayerCase {
  const char* what;
  const char* under;      // the layer of what the character stands on
  const char* becomes;    // its new layer, or ""
  const char* character;  // the character's new layer, or ""
};

using LayerChange = PhysicsTable<LayerCase>;

TEST_P(LayerChange, AtTheNextStepEndsTheContactAndLetsTheCharacterThrough) {
  const LayerCase& c = GetParam();
  ASSERT_TRUE(Load(std::string(R"({"name": "Block", "layer": ")") + c.under +
                   R"(", "behaviours": [{"type": "Probe"}], "colliders": [{"shape": "box", "size": [4, 1]}]},
    {"name": "Character", "layer": "Player", "position": [0, 1.2], "body": {"fixedRotation": true},
     "behaviours": [{"type": "Probe"}], "colliders": [{"shape": "box"}]})"));
  Steps(30);
  ASSERT_EQ(Get<Probe>("Character").Count("CollisionEnter", "Block"), 1)
      << c.what << ": the character stands on it";
  if (*c.becomes) Find("Block").SetLayer(Layer(c.becomes));
  if (*c.character) Find("Character").SetLayer(Layer(c.character));
  game->RunFrames(1, kStep / 2);
  EXPECT_EQ(Get<Probe>("Character").Count("CollisionExit"), 0)
      << c.what << ": nothing happens before the step";
  Steps(1);
  EXPECT_EQ(Get<Probe>("Character").Count("CollisionExit", "Block"), 1) << c.what;
  EXPECT_EQ(Get<Probe>("Block").Count("CollisionExit", "Character"), 1) << c.what;
  Steps(40);
  EXPECT_LT(Find("Character").Position().y, -0.5f) << c.what << ": fell through";
  EXPECT_EQ(Get<Probe>("Character").Count("CollisionEnter", "Block"), 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(OfTheGame, LayerChange,
                         ::testing::Values(LayerCase{"a colour block turns to a ghost", "Ground", "UI", ""},
                                           LayerCase{"a one-way floor opens", "OneWayFloor", "Default", ""},
                                           LayerCase{"the invincible character passes enemies", "Enemy", "",
                                                     "PlayerDamage"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- continuing contacts ----

TEST_F(PhysicsTest, ContactAndOverlapContinueEveryStepWhileTouching) {
  ASSERT_TRUE(Load(R"({"name": "Ground", "layer": "Ground", "behaviours": [{"type": "Probe"}],
      "colliders": [{"shape": "box", "size": [10, 1]}]},
    {"name": "Zone", "layer": "Zone", "colliders": [{"shape": "box", "size": [10, 4], "trigger": true}]},
    {"name": "Body", "position": [0, 1.0], "body": {}, "behaviours": [{"type": "Probe"}], "colliders": [{"shape": "box"}]})"));
  Steps(1);
  const Probe& body = Get<Probe>("Body");
  ASSERT_EQ(body.Count("TriggerEnter", "Zone"), 1);
  ASSERT_EQ(body.Count("CollisionEnter", "Ground"), 1) << "resting from the first step";
  EXPECT_EQ(body.Count("CollisionStay") + body.Count("TriggerStay"), 0) << "a begin is not also a continue";
  Steps(10);
  EXPECT_EQ(body.Count("CollisionStay", "Ground"), 10);
  EXPECT_EQ(body.Count("TriggerStay", "Zone"), 10);
  EXPECT_EQ(Get<Probe>("Ground").Count("CollisionStay", "Body"), 10) << "both sides hear of it";
  game->RunFrames(3, kStep / 4);
  EXPECT_EQ(body.Count("CollisionStay", "Ground"), 10) << "frames without a step raise nothing";
}

// ---- line casts ----

struct CastCase {
  const char* what;
  Vec2 from, to;
  std::vector<std::string> layers;
  const char* hit;  // the entity hit, "" for none
  float y;          // where
  float fraction;
};

using LineCast = PhysicsTable<CastCase>;

TEST_P(LineCast, HitsTheFirstSolidColliderOnAMaskedLayer) {
  const CastCase& c = GetParam();
  ASSERT_TRUE(Load(R"({"name": "Ground", "layer": "Ground", "colliders": [{"shape": "box", "size": [10, 1]}]},
    {"name": "Ghost", "layer": "UI", "position": [0, 2], "colliders": [{"shape": "box", "size": [2, 0.5]}]},
    {"name": "Water", "layer": "Ground", "position": [0, 1.5], "colliders": [{"shape": "box", "size": [2, 0.5], "trigger": true}]},
    {"name": "Character", "layer": "Player", "position": [0, 3], "body": {"gravityScale": 0}, "colliders": [{"shape": "box"}]},
    {"name": "Tiles", "layer": "Ground", "position": [20, 0], "tiles": {"rows": ["###"], "cells": {"#": {}}}})"));
  uint32_t mask = 0;
  for (auto& l : c.layers) mask |= 1u << Layer(l);
  const auto hit = Physics().LineCast(c.from, c.to, mask);
  if (!*c.hit) {
    EXPECT_FALSE(hit) << c.what << " hit " << hit->entity->Name();
    return;
  }
  ASSERT_TRUE(hit) << c.what;
  EXPECT_EQ(hit->entity->Name(), c.hit) << c.what;
  EXPECT_NEAR(hit->point.y, c.y, 1e-4f) << c.what;
  EXPECT_NEAR(hit->fraction, c.fraction, 1e-4f) << c.what;
  EXPECT_NEAR(hit->normal.y, 1, 1e-4f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Masks, LineCast,
    ::testing::Values(CastCase{"ground only: through the ghost and the trigger",
                               {0, 5},
                               {0, -1},
                               {"Ground"},
                               "Ground",
                               0.5f,
                               0.75f},
                      CastCase{"ghost layer too: the ghost comes first",
                               {0, 5},
                               {0, -1},
                               {"Ground", "UI"},
                               "Ghost",
                               2.25f,
                               2.75f / 6},
                      CastCase{
                          "the character's own layer", {0, 5}, {0, -1}, {"Player"}, "Character", 3.5f, 0.25f},
                      CastCase{"no layer in the way", {0, 5}, {0, -1}, {"Default", "Enemy"}, "", 0, 0},
                      CastCase{"past the end of the line", {0, 5}, {0, 1}, {"Ground"}, "", 0, 0},
                      CastCase{"ground check while standing",
                               {4, 1.55f},
                               {4, 0.4f},
                               {"Ground", "OneWayFloor"},
                               "Ground",
                               0.5f,
                               1.05f / 1.15f},
                      CastCase{"ground check a little above the ground",
                               {4, 1.8f},
                               {4, 0.65f},
                               {"Ground", "OneWayFloor"},
                               "",
                               0,
                               0},
                      CastCase{"starting inside the ground", {0, 0}, {0, -1}, {"Ground"}, "Ground", 0, 0},
                      CastCase{"onto a tile block", {21, 2}, {21, -1}, {"Ground"}, "Tiles", 0.5f, 0.5f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- transforms and bodies ----

TEST_F(PhysicsTest, MovingAnEntityMovesItsBodyAndTheBodyMovesTheEntity) {
  ASSERT_TRUE(Load(R"({"name": "Left", "layer": "Ground", "colliders": [{"shape": "box", "size": [4, 1]}]},
    {"name": "Right", "layer": "Ground", "position": [20, -3], "colliders": [{"shape": "box", "size": [4, 1]}]},
    {"name": "Body", "position": [0, 1.2], "body": {}, "behaviours": [{"type": "Probe"}], "colliders": [{"shape": "box"}]})"));
  Steps(30);
  EXPECT_NEAR(Find("Body").Position().y, 1.0f, 0.03f);
  Find("Body").SetPosition({20, 0});
  Steps(60);
  EXPECT_NEAR(Find("Body").Position().x, 20, 0.01f);
  EXPECT_NEAR(Find("Body").Position().y, -2.0f, 0.03f) << "fell from where it was put onto the other ground";
  EXPECT_EQ(Get<Probe>("Body").Count("CollisionExit", "Left"), 1);
  EXPECT_EQ(Get<Probe>("Body").Count("CollisionEnter", "Right"), 1);
}

enum class Carry { Transform, KinematicTransform, Lift };

struct RideCase {
  const char* what;
  Carry carry;
  Vec2 perStep;  // the floor's move every step
};

using Ride = PhysicsTable<RideCase>;

TEST_P(Ride, ABodyParentedToAMovingFloorMovesWithItUntilItLeaves) {
  const RideCase& c = GetParam();
  ASSERT_TRUE(Load(std::string(R"({"name": "Floor", "tag": "MoveFloor", "layer": "Ground", )") +
                   (c.carry == Carry::KinematicTransform ? R"("body": {"type": "kinematic"}, )" : "") +
                   R"("colliders": [{"shape": "box", "size": [4, 0.5]}]},
    {"name": "Rider", "layer": "Player", "position": [0, 0.8], "body": {"fixedRotation": true, "gravityScale": 2.5},
     "colliders": [{"shape": "box", "size": [0.8, 0.8]}]})"));
  Steps(30);
  Entity& floor = Find("Floor");
  Entity& rider = Find("Rider");
  Entity& holder = game->engine().CreateEntity("holder");
  holder.SetParent(&floor, false);
  rider.SetParent(&holder);
  const Vec2 offset = rider.Position() - floor.Position();
  for (int i = 0; i < 100; ++i) {
    floor.SetPosition(floor.Position() + c.perStep);
    Steps(1);
    ASSERT_NEAR(rider.Position().x - floor.Position().x, offset.x, 0.02f) << c.what << " at step " << i;
    ASSERT_NEAR(rider.Position().y - floor.Position().y, offset.y, 0.03f) << c.what << " at step " << i;
  }
  rider.SetParent(nullptr);
  const Vec2 left = rider.Position();
  for (int i = 0; i < 10; ++i) {
    floor.SetPosition(floor.Position() + Vec2{c.perStep.x, 0});
    Steps(1);
  }
  EXPECT_NEAR(rider.Position().x, left.x, 0.02f)
      << c.what << ": off its parent it stays behind (no friction drag)";
}

INSTANTIATE_TEST_SUITE_P(
    Floors, Ride,
    ::testing::Values(RideCase{"a floor moved by code", Carry::Transform, {0.04f, 0}},
                      RideCase{"a kinematic floor moved by code", Carry::KinematicTransform, {-0.06f, 0}},
                      RideCase{"a lift going up and across", Carry::Lift, {0.02f, 0.02f}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PhysicsTest, ChildBodyIsCarriedByItsFallingParentBody) {
  ASSERT_TRUE(Load(R"({"name": "Crate", "body": {}, "colliders": [{"shape": "box"}], "children": [
      {"name": "Balloon", "position": [3, 0], "body": {"gravityScale": 0}, "colliders": [{"shape": "circle"}]}]})"));
  Steps(30);
  EXPECT_LT(Find("Crate").Position().y, -1.0f);
  EXPECT_NEAR(Find("Balloon").Position().x - Find("Crate").Position().x, 3, 1e-3f);
  EXPECT_NEAR(Find("Balloon").Position().y - Find("Crate").Position().y, 0, 1e-3f);
}

struct CarryCase {
  const char* what;
  Vec2 velocity;  // the floor's own, units per second
};

using RideByVelocity = PhysicsTable<CarryCase>;

TEST_P(RideByVelocity, ARiderParentedToAFloorThatMovesByItsVelocityKeepsStillOnIt) {
  const CarryCase& c = GetParam();
  ASSERT_TRUE(Load(R"({"name": "Floor", "tag": "MoveFloor", "layer": "Ground", "body": {"type": "kinematic"},
      "colliders": [{"shape": "box", "size": [6, 0.5]}]},
    {"name": "Rider", "layer": "Player", "position": [0, 0.7], "body": {"fixedRotation": true, "gravityScale": 2.5},
     "colliders": [{"shape": "box", "size": [0.8, 1.2]}]})"));
  Steps(30);
  Entity& floor = Find("Floor");
  Entity& rider = Find("Rider");
  // As the character does when it lands on a moving floor: under an empty holder under the floor.
  Entity& holder = game->engine().CreateEntity("holder");
  holder.SetParent(&floor, false);
  rider.SetParent(&holder);
  Body("Floor").SetVelocity(c.velocity);
  Steps(25);  // friction takes the rider up to the floor's speed
  const Vec2 offset = rider.Position() - floor.Position();
  Steps(50);
  const Vec2 drift = rider.Position() - floor.Position() - offset;
  // Over one second: the rider's speed relative to the floor, in units per second.
  EXPECT_NEAR(drift.x, 0, 0.02f) << c.what << ": across";
  EXPECT_NEAR(drift.y, 0, 0.02f) << c.what << ": up";
  EXPECT_NEAR(floor.Position().x, c.velocity.x * 1.5f, 0.01f) << c.what << ": the floor itself went on";
}

INSTANTIATE_TEST_SUITE_P(Floors, RideByVelocity,
                         ::testing::Values(CarryCase{"right", {2, 0}}, CarryCase{"left", {-3, 0}},
                                           CarryCase{"a lift going up and across", {1, 1}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct ChildColliderCase {
  const char* what;
  const char* child;  // the entity "Feet" under the body entity "Carrier"
  const char* other;  // what Feet meets: named "Thing"
  const char* event;
};

using ChildCollider = PhysicsTable<ChildColliderCase>;

TEST_P(ChildCollider, EventsReachTheBehavioursOfTheChildAndOfTheBodysEntity) {
  const ChildColliderCase& c = GetParam();
  ASSERT_TRUE(Load(std::string(R"({"name": "Carrier", "position": [0, 2], "body": {"fixedRotation": true},
      "behaviours": [{"type": "Probe"}], "children": [)") +
                   c.child + "]}, " + c.other));
  Steps(60);
  EXPECT_EQ(Get<Probe>("Carrier").Count(c.event, "Thing"), 1) << c.what;
  if (Probe* own = Find("Feet").Get<Probe>()) {
    EXPECT_EQ(own->Count(c.event, "Thing"), 1) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Children, ChildCollider,
    ::testing::Values(
        ChildColliderCase{
            "a solid collider on a child without behaviours",
            R"({"name": "Feet", "position": [0, -0.5], "colliders": [{"shape": "box", "size": [0.8, 0.2]}]})",
            R"({"name": "Thing", "layer": "Ground", "colliders": [{"shape": "box", "size": [10, 1]}]})",
            "CollisionEnter"},
        ChildColliderCase{"a trigger on a child with its own behaviour",
                          R"({"name": "Feet", "position": [0, -0.5], "behaviours": [{"type": "Probe"}],
                              "colliders": [{"shape": "box", "trigger": true}]})",
                          R"({"name": "Thing", "layer": "Zone", "position": [0, -3],
                              "colliders": [{"shape": "box", "size": [10, 1], "trigger": true}]},
                             {"name": "Floor", "layer": "Ground", "position": [0, -6],
                              "colliders": [{"shape": "box", "size": [10, 1]}]})",
                          "TriggerEnter"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct KinematicCase {
  const char* what;
  bool optIn;
  const char* post;  // named "Post", in the zone's way
  int events;        // enter and exit events each
};

using KinematicZone = PhysicsTable<KinematicCase>;

TEST_P(KinematicZone, ReportsEnterAndExitAgainstStaticAndKinematicBodiesOnlyWhenOptedIn) {
  const KinematicCase& c = GetParam();
  ASSERT_TRUE(Load(std::string(R"({"name": "Zone", "layer": "Zone", "position": [-4, 0],
      "body": {"type": "kinematic", "velocity": [4, 0], "kinematicContacts": )") +
                   (c.optIn ? "true" : "false") + R"(}, "behaviours": [{"type": "Probe"}],
      "colliders": [{"shape": "box", "trigger": true}]}, )" +
                   c.post));
  Steps(100);  // across the post and well past it
  EXPECT_GT(Find("Zone").Position().x, 3);
  const Probe& p = Get<Probe>("Zone");
  EXPECT_EQ(p.Count("TriggerEnter", "Post"), c.events) << c.what;
  EXPECT_EQ(p.Count("TriggerExit", "Post"), c.events) << c.what;
  EXPECT_EQ(p.Count("TriggerStay", "Post") > 0, c.events > 0) << c.what;
  if (Probe* post = Find("Post").Get<Probe>()) {
    EXPECT_EQ(post->Count("TriggerEnter", "Zone"), c.events) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, KinematicZone,
    ::testing::Values(
        KinematicCase{"a static post, opted in", true,
                      R"({"name": "Post", "tag": "loopobject", "behaviours": [{"type": "Probe"}],
                          "colliders": [{"shape": "box"}]})",
                      1},
        KinematicCase{"a kinematic post, opted in", true,
                      R"({"name": "Post", "body": {"type": "kinematic"}, "colliders": [{"shape": "box"}]})",
                      1},
        KinematicCase{
            "a static post, not opted in", false,
            R"({"name": "Post", "behaviours": [{"type": "Probe"}], "colliders": [{"shape": "box"}]})", 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PhysicsTest, AnOptedInKinematicZoneEndsItsOverlapWhenThePostGoes) {
  ASSERT_TRUE(
      Load(R"({"name": "Zone", "layer": "Zone", "body": {"type": "kinematic", "kinematicContacts": true},
      "behaviours": [{"type": "Probe"}], "colliders": [{"shape": "box", "trigger": true}]},
    {"name": "Post", "tag": "loopobject", "colliders": [{"shape": "box"}]})"));
  Steps(3);
  ASSERT_EQ(Get<Probe>("Zone").Count("TriggerEnter", "Post"), 1);
  game->engine().Destroy(Find("Post"));
  Steps(2);
  const Probe& p = Get<Probe>("Zone");
  ASSERT_EQ(p.Count("TriggerExit", "Post"), 1);
  EXPECT_EQ(p.seen.back().kind, "TriggerExit");
  EXPECT_EQ(p.seen.back().otherTag, "loopobject");
  game->RunFrames(3, 0.005f);
  EXPECT_EQ(p.Count("TriggerExit", "Post"), 1) << "and only once";
}

struct MirrorCase {
  const char* what;
  const char* entities;  // "Flipped" is the entity whose scale flips; its collider sits 2 to its right
};

using Mirror = PhysicsTable<MirrorCase>;

TEST_P(Mirror, NegativeScaleMirrorsColliderOffsets) {
  const MirrorCase& c = GetParam();
  ASSERT_TRUE(Load(c.entities));
  auto solidAt = [&](float x) { return Physics().LineCast({x, 3}, {x, -3}, ~0u).has_value(); };
  Steps(1);
  EXPECT_TRUE(solidAt(2)) << c.what;
  EXPECT_FALSE(solidAt(-2)) << c.what;
  Find("Flipped").SetLocalScale({-1, 1});
  Steps(1);
  EXPECT_FALSE(solidAt(2)) << c.what;
  EXPECT_TRUE(solidAt(-2)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Owners, Mirror,
    ::testing::Values(
        MirrorCase{"a static collider",
                   R"({"name": "Flipped", "colliders": [{"shape": "box", "offset": [2, 0]}]})"},
        MirrorCase{
            "a body's collider",
            R"({"name": "Flipped", "body": {"gravityScale": 0}, "colliders": [{"shape": "box", "offset": [2, 0]}]})"},
        MirrorCase{"a child's collider on its parent's body",
                   R"({"name": "Flipped", "body": {"gravityScale": 0}, "children": [
                     {"name": "Arm", "position": [2, 0], "colliders": [{"shape": "circle"}]}]})"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- changing the world from inside events ----

// Reacts to its first contact by destroying what it hit, spawning a ball, and leaving for another layer.
class Wrecker : public Behaviour {
 public:
  int hits = 0;
  void OnCollisionEnter(const Contact& c) override {
    if (hits++ || !c.other) return;
    GetEngine().Destroy(*c.other);
    GetEngine().Spawn("Ball", {0, 6});
    GetEntity().SetLayer(GetEngine().Project().LayerNumber("Enemy"));
    GetEntity().Component<RigidBody>()->SetVelocity({0, 5});
  }
  void OnTriggerEnter(const Contact&) override { GetEntity().SetActive(false); }
};

TEST_F(PhysicsTest, BehavioursMayDestroySpawnAndChangeBodiesInsideEvents) {
  game->engine().Registry().Add<Wrecker>("Wrecker");
  ASSERT_TRUE(Load(R"({"name": "Floor", "layer": "Ground", "colliders": [{"shape": "box", "size": [10, 1]}]},
    {"name": "Net", "layer": "Zone", "position": [0, -5], "colliders": [{"shape": "box", "size": [10, 1], "trigger": true}]},
    {"name": "Body", "position": [0, 2], "body": {}, "behaviours": [{"type": "Wrecker"}], "colliders": [{"shape": "box"}]})"));
  Steps(120);
  EXPECT_EQ(game->engine().Find("Floor"), nullptr);
  ASSERT_NE(game->engine().Find("Ball"), nullptr) << "spawned inside the event";
  EXPECT_LT(game->engine().Find("Ball")->Position().y, 5) << "and falling";
  EXPECT_FALSE(FindAny("Body").ActiveSelf()) << "the net's overlap switched it off";
  EXPECT_EQ(FindAny("Body").LayerName(), "Enemy");
}

}  // namespace
}  // namespace mox
