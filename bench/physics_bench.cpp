// One physics step of a full 300 × 40 grid of static tiles, which merge into a single box, under 200 bare
// bodies (no behaviours, so no contact reaches game code) and a player-sized body running back and forth:
// the cost of the engine's stepping and write-back alone. BM_PhysicsStepMergedGrid steps it through the
// engine (entities, components, layer table, contact pairing, write-back); the RawBox2D twin steps the same
// bodies in a bare Box2D world with the tiles merged the same way. The per-cell course with behaviours is
// in editor_course_bench.cpp.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/base/data_paths.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_loaders.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/tile_merge.h"

namespace {

constexpr int kColumns = 300;
constexpr int kRows = 40;
constexpr int kWalkers = 200;
constexpr float kStep = 0.02f;
// Top edge of the uppermost row, whose cells are centred on y = 39 and reach half a unit higher,
// to 39.5. Bodies start 0.05 above it: a walker's centre is at 39.95 and its half height is 0.4.
constexpr float kSurface = kRows - 0.5f;  // cell centres sit on whole units
// 100 steps of 0.02 s give 2 s of untimed simulation, enough for the bodies to drop onto the tiles
// and build up their contacts.
constexpr int kSettleSteps = 100;

// Starting points are 1.45 apart, which leaves a gap of 0.65 between neighbours 0.8 wide.
float WalkerX(int i) {
  return 2.0f + i * 1.45f;
}
// Odd walkers are circles and even ones boxes, so both benchmarks get 100 of each.
bool Round(int i) {
  return i % 2 == 1;
}

// Walkers turn every 5 seconds, so they never bunch up; the runner turns at the ends of the course.
struct Pace {
  int step = 0;
  float walk = 2;
  float run = 8;
  // Takes the runner's position after the step. The walk flips on every 250th call, after 250 x
  // 0.02 s x 2 = 10 units. The run is assigned rather than negated, so a runner still beyond a
  // bound on the next call is not turned round again.
  void Advance(float runnerX) {
    if (++step % 250 == 0) walk = -walk;
    if (runnerX > kColumns - 5.0f) run = -8;
    if (runnerX < 5.0f) run = 8;
  }
};

// Writes the course as scene JSON: one tile entity, then the walkers, then the runner. The comma
// goes before each row except the first, as JSON allows no trailing one.
std::string CourseScene() {
  std::string rows;
  for (int y = 0; y < kRows; ++y) rows += std::string(y ? ", \"" : "\"") + std::string(kColumns, '#') + "\"";
  std::string scene = R"({"entities": [{"name": "Course", "layer": "Ground", "tiles": {"rows": [)" + rows +
                      R"(], "cells": {"#": {}}}})";
  for (int i = 0; i < kWalkers; ++i) {
    const std::string shape =
        Round(i) ? R"({"shape": "circle", "radius": 0.4})" : R"({"shape": "box", "size": [0.8, 0.8]})";
    scene += R"(, {"name": "Walker", "tag": "Enemy", "layer": "Enemy", "position": [)" +
             std::to_string(WalkerX(i)) + ", " + std::to_string(kSurface + 0.45f) +
             R"(], "body": {"fixedRotation": true}, "colliders": [)" + shape + "]}";
  }
  scene += R"(, {"name": "Runner", "tag": "Player", "layer": "PlayerDamage", "position": [5, )" +
           std::to_string(kSurface + 0.95f) + R"(], "body": {"fixedRotation": true, "gravityScale": 2.5},
             "colliders": [{"shape": "box", "size": [0.8, 1.8]}]}]})";
  return scene;
}

void BM_PhysicsStepMergedGrid(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("moxbench-physics-" + std::to_string(getpid()));
  {
    mox::EngineOptions options;
    options.gameData = mox::FindGameData();
    options.userData = dir;
    options.logToStderr = false;
    mox::Engine engine(options, [](mox::BehaviourRegistry&) {});
    mox::InstallPhysics(engine);
    if (!engine.LoadSceneFromJson(nlohmann::json::parse(CourseScene()), "Course")) {
      state.SkipWithError("the course scene did not load");
      return;
    }
    auto& physics = *engine.System<mox::PhysicsSystem>();
    std::vector<mox::RigidBody*> walkers;
    for (mox::Entity* e : engine.FindAllWithTag("Enemy")) walkers.push_back(e->Component<mox::RigidBody>());
    mox::Entity& runnerEntity = *engine.FindWithTag("Player");
    mox::RigidBody& runner = *runnerEntity.Component<mox::RigidBody>();
    Pace pace;
    auto step = [&] {
      // What the walkers' and the character's physics steps do before the world steps.
      for (mox::RigidBody* w : walkers) w->SetVelocity({pace.walk, w->Velocity().y});
      runner.SetVelocity({pace.run, runner.Velocity().y});
      physics.PhysicsStep(kStep);
      pace.Advance(runnerEntity.Position().x);
    };
    for (int i = 0; i < kSettleSteps; ++i) step();
    for (auto _ : state) step();
    state.counters["bodies"] = double(walkers.size() + 1);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PhysicsStepMergedGrid)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepMergedGridRawBox2D(benchmark::State& state) {
  constexpr uint16_t kGround = 1, kEnemy = 2, kRunner = 4;
  b2World world({0, -9.81f});
  world.SetAllowSleeping(false);
  world.SetContinuousPhysics(false);

  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  const std::vector<uint8_t> solid(size_t(kColumns) * kRows, 1);
  for (const mox::TileRect& r : mox::MergeTiles(kColumns, kRows, solid)) {
    b2PolygonShape box;
    box.SetAsBox(r.width * 0.5f, r.height * 0.5f, {r.x + (r.width - 1) * 0.5f, r.y + (r.height - 1) * 0.5f},
                 0);
    b2FixtureDef def;
    def.shape = &box;
    def.friction = 0.4f;
    def.filter.categoryBits = kGround;
    ground->CreateFixture(&def);
  }

  auto makeBody = [&](b2Vec2 at, float gravityScale, const b2Shape& shape, uint16_t category, uint16_t mask) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.fixedRotation = true;
    def.gravityScale = gravityScale;
    def.allowSleep = false;
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    fixture.friction = 0.4f;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    body->CreateFixture(&fixture);
    b2MassData mass;
    body->GetMassData(&mass);
    mass.mass = 1;
    body->SetMassData(&mass);
    return body;
  };
  std::vector<b2Body*> walkers;
  b2PolygonShape box;
  box.SetAsBox(0.4f, 0.4f);
  b2CircleShape circle;
  circle.m_radius = 0.4f;
  for (int i = 0; i < kWalkers; ++i)
    walkers.push_back(makeBody({WalkerX(i), kSurface + 0.45f}, 1,
                               Round(i) ? static_cast<const b2Shape&>(circle) : box, kEnemy,
                               kGround | kEnemy));
  b2PolygonShape tall;
  tall.SetAsBox(0.4f, 0.9f);
  b2Body* runner = makeBody({5, kSurface + 0.95f}, 2.5f, tall, kRunner, kGround);

  Pace pace;
  auto step = [&] {
    for (b2Body* w : walkers) w->SetLinearVelocity({pace.walk, w->GetLinearVelocity().y});
    runner->SetLinearVelocity({pace.run, runner->GetLinearVelocity().y});
    world.Step(kStep, 8, 3);
    pace.Advance(runner->GetPosition().x);
  };
  for (int i = 0; i < kSettleSteps; ++i) step();
  for (auto _ : state) step();
  state.counters["bodies"] = double(walkers.size() + 1);
}
BENCHMARK(BM_PhysicsStepMergedGridRawBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace
