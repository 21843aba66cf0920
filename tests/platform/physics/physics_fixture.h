#pragma once
// A test world for the physics: a data folder with the game's own project settings (its layers and
// layer table) and a few templates, booted through the harness, and behaviours that record what the
// physics tells them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/test_game.h"
#include "platform/physics/physics_system.h"

namespace mox::testing {

// Every contact and overlap event its entity receives.
class Probe : public Behaviour {
 public:
  struct Seen {
    std::string kind;   // "CollisionEnter", "TriggerExit", ...
    std::string other;  // the other's name
    bool otherGone;     // Contact::other was null
    std::string otherTag;
    Vec2 normal;
  };
  std::vector<Seen> seen;

  int Count(const std::string& kind, const std::string& other = "") const;
  void OnCollisionEnter(const Contact& c) override { Note("CollisionEnter", c); }
  void OnCollisionStay(const Contact& c) override { Note("CollisionStay", c); }
  void OnCollisionExit(const Contact& c) override { Note("CollisionExit", c); }
  void OnTriggerEnter(const Contact& c) override { Note("TriggerEnter", c); }
  void OnTriggerStay(const Contact& c) override { Note("TriggerStay", c); }
  void OnTriggerExit(const Contact& c) override { Note("TriggerExit", c); }

 private:
  void Note(const char* kind, const Contact& c);
};

// Counts the zones with one tag that it overlaps now, the way the character counts water zones.
class ZoneCounter : public Behaviour {
 public:
  std::string tag = "water";
  int32_t zones = 0;
  void OnTriggerEnter(const Contact& c) override { zones += c.CompareTag(tag); }
  void OnTriggerExit(const Contact& c) override { zones -= c.CompareTag(tag); }
};

// Sets its body's horizontal velocity every physics step, the way the character runs.
class Runner : public Behaviour {
 public:
  float speed = 0;
  void FixedUpdate() override;
};

// Which cameras are about to draw it, and how often it stopped being visible.
class Watcher : public Behaviour {
 public:
  std::vector<std::string> drawnBy;
  int invisible = 0;
  void OnWillRenderObject(Entity& camera) override { drawnBy.push_back(camera.Name()); }
  void OnBecameInvisible() override { ++invisible; }
};

void RegisterPhysicsProbes(BehaviourRegistry& r);

class PhysicsWorld {
 public:
  PhysicsWorld();
  // Loads a scene made of ENTITIES, the inside of a JSON array.
  bool Load(const std::string& entities);
  Entity& Find(const std::string& name) { return game->Find(name); }
  // Also an inactive one.
  Entity& FindAny(const std::string& name);
  RigidBody& Body(const std::string& name);
  template <class T>
  T& Get(const std::string& name) {
    T* t = Find(name).Get<T>();
    if (!t) throw std::runtime_error(name + " lacks the behaviour");
    return *t;
  }
  PhysicsSystem& Physics() { return *game->engine().System<PhysicsSystem>(); }
  uint32_t Mask(std::initializer_list<std::string_view> layers) {
    return LayerMask(game->engine().Project(), layers);
  }
  int Layer(const std::string& name) { return game->engine().Project().LayerNumber(name); }
  // N frames of exactly one physics step each.
  void Steps(int n) { game->RunFrames(n, 0.02f); }

  TempDir data;
  std::unique_ptr<TestGame> game;
};

struct PhysicsTest : ::testing::Test, PhysicsWorld {};
template <class Case>
struct PhysicsTable : ::testing::TestWithParam<Case>, PhysicsWorld {};

}  // namespace mox::testing
