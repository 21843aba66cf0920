// One physics step of a 300 × 40 course as the course editor lays it out: every cell its own entity
// (ground, bricks, breakable blocks, coins, one-way floors: about 5,700), 100 walkers with their
// behaviours on the ground and a player-sized body running through them, so that contacts are paired and
// dispatched to behaviours every step. BM_PhysicsStepEditorCourseRawBox2D steps the same bodies and
// fixtures in a bare Box2D world whose listener only counts the contacts, to show what the engine adds.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "enemies/enemy1_script.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace {

constexpr int kColumns = 300;
constexpr int kRows = 40;
constexpr int kWalkers = 100;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;
constexpr int kGroundRows = 11;  // rows 0 to 10; the ground's top at y = 10.5
constexpr float kGroundTop = kGroundRows - 0.5f;

enum Cell : char {
  kEmpty = '.',
  kGround = '#',
  kBrick = 'B',
  kWall = 'W',
  kBreakable = 'X',
  kCoin = 'c',
  kOneWay = '-'
};

// The course, row 0 at the bottom: solid ground, floating brick platforms and blocks, rows of breakable
// blocks, one-way floors, and coin trails above them. The lane just over the ground stays open for the
// walkers and the runner, with a wall at each end that turns the walkers.
std::vector<std::string> Layout() {
  std::vector<std::string> grid(kRows, std::string(kColumns, kEmpty));
  for (int y = 0; y < kGroundRows; ++y) grid[y].assign(kColumns, kGround);
  for (int block = 0; block < kColumns / 10; ++block) {
    const int x0 = block * 10, y = 15 + (block % 5) * 3;
    for (int x = x0; x < x0 + 8; ++x) {
      grid[y][x] = kBrick;
      grid[y + 1][x] = kCoin;
    }
  }
  for (int tower = 0; tower < kColumns / 15; ++tower)
    for (int y = 31; y < 39; ++y)
      for (int x = tower * 15 + 3; x < tower * 15 + 6; ++x) grid[y][x] = kBrick;
  for (int x = 0; x < kColumns; ++x) {
    if (x % 2 == 0) grid[13][x] = grid[29][x] = kBreakable;
    if (x % 3 == 0) grid[14][x] = kCoin;
    if (x / 20 % 2 == 0) grid[27][x] = kOneWay;
    if (x % 5 != 0) grid[34][x] = kCoin;
    if (x % 4 == 0) grid[36][x] = kBreakable;
    if (x % 2 == 1) grid[24][x] = kCoin;
    if (x % 3 == 0) grid[32][x] = kBreakable;
    grid[39][x] = kCoin;
  }
  for (int y = kGroundRows; y < kGroundRows + 2; ++y) grid[y][0] = grid[y][kColumns - 1] = kWall;
  return grid;
}

float WalkerX(int i) {
  return 2.0f + i * 2.9f;
}

std::string CourseScene(const std::vector<std::string>& grid) {
  std::string scene = R"({"entities": [{"name": "Main Camera", "tag": "MainCamera", "position": [20, 14],
    "camera": {"orthographicSize": 7.9}})";
  auto at = [](int x, int y) {
    return R"(, "position": [)" + std::to_string(x) + ", " + std::to_string(y) + "]";
  };
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kColumns; ++x) {
      switch (grid[y][x]) {
        case kGround:
        case kBrick:
        case kWall:
          scene += R"(, {"name": "Block", "layer": "Ground", "tag": ")" +
                   std::string(grid[y][x] == kWall ? "Wall" : "Untagged") + "\"" + at(x, y) +
                   R"(, "colliders": [{"shape": "box"}],
            "children": [{"template": ")" +
                   std::string(grid[y][x] == kGround ? "MeadowGround" : "MeadowBrick") + R"("}]})";
          break;
        case kBreakable:
          scene += R"(, {"name": "Breakable", "template": "BreakableBlock")" + at(x, y) + "}";
          break;
        case kCoin:
          scene += R"(, {"name": "Coin", "template": "Coin")" + at(x, y) + "}";
          break;
        case kOneWay:
          scene += R"(, {"name": "OneWay", "layer": "OneWayFloor")" + at(x, y) +
                   R"(, "colliders": [{"shape": "box"}], "children": [{"template": "OneWayFloorMid"}]})";
          break;
        default:
          break;
      }
    }
  for (int i = 0; i < kWalkers; ++i)
    scene += R"(, {"name": "Walker", "template": "Walker", "position": [)" + std::to_string(WalkerX(i)) +
             ", " + std::to_string(kGroundTop + 0.45f) + "]}";
  scene += R"(, {"name": "Runner", "tag": "Player", "layer": "Player", "position": [5, )" +
           std::to_string(kGroundTop + 0.95f) + R"(], "body": {"fixedRotation": true, "gravityScale": 2.5},
             "colliders": [{"shape": "box", "size": [0.8, 1.8]}]}]})";
  return scene;
}

size_t Cells(const std::vector<std::string>& grid) {
  size_t n = 0;
  for (const std::string& row : grid)
    for (char c : row) n += c != kEmpty;
  return n;
}

// The runner turns at the ends of the course.
struct Pace {
  float run = 8;
  void Advance(float runnerX) {
    if (runnerX > kColumns - 5.0f) run = -8;
    if (runnerX < 5.0f) run = 8;
  }
};

void BM_PhysicsStepEditorCourse(benchmark::State& state) {
  {
    BenchGame game("editor");
    mox::Engine& engine = game.engine();
    const std::vector<std::string> grid = Layout();
    if (!engine.LoadSceneFromJson(nlohmann::json::parse(CourseScene(grid)), "EditorCourse")) {
      state.SkipWithError("the course did not load");
      return;
    }
    engine.RunFrame(0.02f);
    auto& physics = *engine.System<mox::PhysicsSystem>();
    struct Walker {
      mox::Entity* entity;
      mox::RigidBody* body;
      Enemy1Script* script;
    };
    std::vector<Walker> walkers;
    for (mox::Entity* e : engine.FindAllWithTag("Enemy"))
      if (auto* script = e->Get<Enemy1Script>())
        walkers.push_back({e, e->Component<mox::RigidBody>(), script});
    mox::Entity& runnerEntity = *engine.FindWithTag("Player");
    mox::RigidBody& runner = *runnerEntity.Component<mox::RigidBody>();
    Pace pace;
    auto step = [&] {
      // What the walkers' own step does (they are awake here, as if seen), then the character's.
      for (const Walker& w : walkers)
        w.body->SetVelocity({w.entity->LocalScale().x * float(w.script->speed), w.body->Velocity().y});
      runner.SetVelocity({pace.run, runner.Velocity().y});
      physics.PhysicsStep(kStep);
      pace.Advance(runnerEntity.Position().x);
    };
    for (int i = 0; i < kSettleSteps; ++i) step();
    for (auto _ : state) step();
    state.counters["cells"] = double(Cells(grid));
    state.counters["walkers"] = double(walkers.size());
  }
}
BENCHMARK(BM_PhysicsStepEditorCourse)->Unit(benchmark::kMicrosecond);

// What a fixture is, in its user data.
enum Kind : uintptr_t { kStill = 0, kWallKind = 1, kWalkerKind = 2 };

// Counts what the engine would dispatch, and turns a walker that meets a wall or another walker, as the
// walkers' behaviour does.
class CountingListener : public b2ContactListener {
 public:
  long begun = 0, ended = 0;
  std::vector<float> direction;  // per walker, by its body's user data
  void BeginContact(b2Contact* contact) override {
    ++begun;
    Turn(contact->GetFixtureA(), contact->GetFixtureB());
    Turn(contact->GetFixtureB(), contact->GetFixtureA());
  }
  void EndContact(b2Contact*) override { ++ended; }

 private:
  void Turn(b2Fixture* self, b2Fixture* other) {
    if (self->GetUserData().pointer != kWalkerKind || other->GetUserData().pointer == kStill) return;
    float& d = direction[self->GetBody()->GetUserData().pointer];
    d = -d;
  }
};

void BM_PhysicsStepEditorCourseRawBox2D(benchmark::State& state) {
  b2World world({0, -9.81f});
  world.SetAllowSleeping(false);
  world.SetContinuousPhysics(false);
  CountingListener listener;
  world.SetContactListener(&listener);

  auto fixture = [](b2Body* body, const b2Shape& shape, bool sensor, Kind kind) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = 0.4f;
    def.isSensor = sensor;
    def.userData.pointer = kind;
    body->CreateFixture(&def);
  };
  auto staticBody = [&](int x, int y) {
    b2BodyDef def;
    def.position.Set(float(x), float(y));
    return world.CreateBody(&def);
  };
  b2PolygonShape cell;
  cell.SetAsBox(0.5f, 0.5f);
  b2CircleShape coin;
  coin.m_radius = 0.35f;
  const std::vector<std::string> grid = Layout();
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kColumns; ++x) {
      const char c = grid[y][x];
      if (c == kEmpty) continue;
      fixture(staticBody(x, y), c == kCoin ? static_cast<const b2Shape&>(coin) : cell, c == kCoin,
              c == kWall ? kWallKind : kStill);
    }

  auto dynamicBody = [&](b2Vec2 at, float gravityScale, const b2PolygonShape& shape, Kind kind,
                         uintptr_t index) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.userData.pointer = index;
    def.position = at;
    def.fixedRotation = true;
    def.gravityScale = gravityScale;
    def.allowSleep = false;
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef f;
    f.shape = &shape;
    f.density = 1;
    f.friction = 0;
    f.userData.pointer = kind;
    body->CreateFixture(&f);
    b2MassData mass;
    body->GetMassData(&mass);
    mass.mass = 1;
    body->SetMassData(&mass);
    return body;
  };
  b2PolygonShape walkerShape;
  walkerShape.SetAsBox(0.425f, 0.34f, {0, -0.09f}, 0);
  std::vector<b2Body*> walkers;
  for (int i = 0; i < kWalkers; ++i) {
    walkers.push_back(dynamicBody({WalkerX(i), kGroundTop + 0.45f}, 2.5f, walkerShape, kWalkerKind, i));
    listener.direction.push_back(-2);
  }
  b2PolygonShape tall;
  tall.SetAsBox(0.4f, 0.9f);
  b2Body* runner = dynamicBody({5, kGroundTop + 0.95f}, 2.5f, tall, kStill, 0);

  Pace pace;
  auto step = [&] {
    for (size_t i = 0; i < walkers.size(); ++i)
      walkers[i]->SetLinearVelocity({listener.direction[i], walkers[i]->GetLinearVelocity().y});
    runner->SetLinearVelocity({pace.run, runner->GetLinearVelocity().y});
    world.Step(kStep, 8, 3);
    pace.Advance(runner->GetPosition().x);
  };
  for (int i = 0; i < kSettleSteps; ++i) step();
  for (auto _ : state) step();
  state.counters["cells"] = double(Cells(grid));
  state.counters["contacts"] = double(world.GetContactCount());
}
BENCHMARK(BM_PhysicsStepEditorCourseRawBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace
