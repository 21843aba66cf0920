#include "platform/physics/physics_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/base/data_paths.h"

namespace mox::testing {

int Probe::Count(const std::string& kind, const std::string& other) const {
  return int(std::count_if(seen.begin(), seen.end(), [&](const Seen& s) {
    return s.kind == kind && (other.empty() || s.other == other);
  }));
}

void Probe::Note(const char* kind, const Contact& c) {
  seen.push_back({kind, c.otherName, c.other == nullptr, c.otherTag, c.normal});
}

void Runner::FixedUpdate() {
  RigidBody* body = GetEntity().Component<RigidBody>();
  body->SetVelocity({speed, body->Velocity().y});
}

void RegisterPhysicsProbes(BehaviourRegistry& r) {
  r.Add<Probe>("Probe");
  r.Add<ZoneCounter>("ZoneCounter").Field("tag", &ZoneCounter::tag);
  r.Add<Runner>("Runner").Field("speed", &Runner::speed);
  r.Add<Watcher>("Watcher");
}

PhysicsWorld::PhysicsWorld() {
  std::ifstream project(FindGameData() / "project.json");
  std::stringstream text;
  text << project.rdbuf();
  data.Write("project.json", text.str());
  data.Write("templates/Block.json", R"({"name": "Block", "bounds": {"size": [1, 1]}})");
  data.Write("templates/Ball.json", R"({"name": "Ball", "body": {},
    "colliders": [{"shape": "circle", "radius": 0.25}]})");
  game =
      std::make_unique<TestGame>(TestGameOptions{data.path(), RegisterPhysicsProbes, /*registerGame=*/false});
}

bool PhysicsWorld::Load(const std::string& entities) {
  return game->LoadSceneJson("{\"entities\": [" + entities + "]}");
}

Entity& PhysicsWorld::FindAny(const std::string& name) {
  for (Entity* e : game->engine().AllEntities())
    if (e->Name() == name) return *e;
  throw std::runtime_error("no entity named " + name);
}

RigidBody& PhysicsWorld::Body(const std::string& name) {
  RigidBody* body = Find(name).Component<RigidBody>();
  if (!body) throw std::runtime_error(name + " has no body");
  return *body;
}

}  // namespace mox::testing
