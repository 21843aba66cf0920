#pragma once
// 2D physics on Box2D: the bodies, colliders and tile blocks of entities in one world, stepped at the
// engine's fixed step. Main thread only.
//
// Each step: the world takes in what code changed since the last one (new and removed bodies, moved
// transforms, changed layers, scales and colliders, opened tile cells, deactivated entities), advances,
// writes every moving body's motion back to its entity, and then raises the contact and trigger events of
// the step on both entities: begin, continue (every step while touching) and end. Behaviours may spawn,
// destroy and change anything in those events. Destroying or deactivating an entity ends its contacts
// with end events to the others: at the next step, or, for an entity removed at the end of a frame, at
// the start of the next frame (then Contact::other is null and the name, tag and layer tell what it was).
//
// The events of a collider on a child entity reach the behaviours of that entity and then those of the
// entity whose body carries it. A kinematic or static body marked kinematicContacts also gets events
// against static and kinematic bodies (Box2D pairs nothing of those; they are found by an overlap test
// after each step).
//
// An entity's layer decides, through the project's layer table, what its colliders touch; a change takes
// effect at the next step. A body parented to an entity that code moves goes with it; a body parented to
// another body that moves in the step goes with it too, unless it touches that body, whose contact (the
// friction of a moving floor) carries it already. Axis-aligned boxes of static bodies lying side by side on
// one layer present no seams (SeamGuard).
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/base/vec2.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/entity_ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/tile_blocks.h"

class b2Body;
class b2Fixture;
class b2World;

namespace mox {

class Colliders;
class ContactPairs;
class SeamGuard;

struct LineHit {
  Entity* entity = nullptr;  // whose collider or tile block was hit
  Vec2 point;
  Vec2 normal;         // of the surface hit, unit length
  float fraction = 0;  // 0 at the start of the line, 1 at its end
};

class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(const PhysicsSettings& settings);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  const PhysicsSettings& Settings() const { return settings_; }

  // Physics parts of an entity, added once (the data loaders use these too). They enter the world at
  // the next step, or at the next line cast.
  RigidBody& AddBody(Entity& entity, const RigidBody::Settings& settings);
  Colliders& AddColliders(Entity& entity, std::vector<Collider> colliders);
  // Also spawns the cells' own entities.
  TileBlocks& AddTiles(Entity& entity, const std::vector<std::string>& rows, std::map<char, TileKind> kinds,
                       float cellSize = 1);

  // The first solid collider (never a trigger) on a layer of LAYER_MASK met along the line FROM → TO, as
  // the world stood at the last step. A line that starts inside such a collider hits it at FROM, with
  // the normal pointing back along the line.
  std::optional<LineHit> LineCast(Vec2 from, Vec2 to, uint32_t layerMask);
  // The entity of a collider or tile block (triggers included) on a layer of LAYER_MASK that covers the
  // world point, as the world stood at the last step; of several, the one made last. Null if none.
  Entity* OverlapPoint(Vec2 point, uint32_t layerMask);

  void BeginFrame() override;
  void PhysicsStep(float dt) override;
  void OnActiveChanged(Entity& entity) override;
  void OnEntityRemoved(Entity& entity) override;

 private:
  struct Record;
  struct Placement;

  Record& Track(Entity& entity);
  Record* Find(EntityId id) const;
  void Sync();
  void SyncFixtures(Record& r);
  void BuildColliders(Record& r, const Placement& p);
  void BuildTiles(Record& r, const Placement& p, bool keepUnchanged);
  void DestroyFixtures(Record& r);
  void Unhost(Record& r);
  void CreateBody(Record& r);
  void PushPose(Record& r);
  void WriteBack();
  void FindKinematicContacts();
  void Dispatch(bool stays);
  // The seam guard's view of one fixture, and of every fixture of one body.
  void Guard(b2Fixture* f);
  void GuardBody(b2Body* body, bool keep);
  void DestroyFixture(b2Body& body, b2Fixture* f);

  PhysicsSettings settings_;
  std::unordered_map<EntityId, std::unique_ptr<Record>> records_;
  std::vector<Record*> order_;                    // in the order they were tracked
  std::vector<Record*> pending_;                  // tracked since the last sync
  std::vector<Record*> moving_;                   // bodies written back after a step, parents before children
  std::vector<std::unique_ptr<Record>> removed_;  // kept until their end events are out
  std::vector<Record*> kinematicContacts_;        // bodies that look for their own static overlaps
  std::unique_ptr<SeamGuard> seams_;
  std::unique_ptr<ContactPairs> pairs_;
  class LayerFilter;
  std::unique_ptr<LayerFilter> filter_;
  std::unique_ptr<b2World> world_;  // last: destroyed first
};

}  // namespace mox
