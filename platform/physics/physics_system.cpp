#include "platform/physics/physics_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity.h"
#include "platform/engine/interpolation.h"
#include "platform/physics/colliders.h"
#include "platform/physics/contact_pairs.h"
#include "platform/physics/seam_guard.h"
#include "platform/physics/tile_merge.h"

namespace mox {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
// Shapes thinner than Box2D's slop cannot collide reliably (a collider scaled to nothing): left out.
constexpr float kThinnest = b2_linearSlop;
constexpr float kCapsuleInset = 2 * b2_polygonRadius;

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

PhysicsOwner* OwnerOf(b2Fixture* f) {
  return reinterpret_cast<PhysicsOwner*>(f->GetUserData().pointer);
}

uint64_t RectKey(const TileRect& r) {
  return uint64_t(uint16_t(r.x)) | uint64_t(uint16_t(r.y)) << 16 | uint64_t(uint16_t(r.width)) << 32 |
         uint64_t(uint16_t(r.height)) << 48;
}

int Depth(const Entity& e) {
  int depth = 0;
  for (const Entity* p = e.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

}  // namespace

// Where a record's local space lies in the frame of the body that carries its fixtures: a local point p
// lands at origin + Rotate(p × scale, rotation). Built from local transforms only, so it does not drift
// while the body moves, and a change means the fixtures must be rebuilt.
struct PhysicsSystem::Placement {
  Vec2 origin;
  float rotation = 0;
  Vec2 scale{1, 1};
  bool operator==(const Placement&) const = default;
  Vec2 Apply(Vec2 p) const { return origin + Rotate({p.x * scale.x, p.y * scale.y}, rotation); }

  static Placement Of(const Entity& self, const Entity& host) {
    std::vector<const Entity*> chain;
    for (const Entity* e = &self; e && e != &host; e = e->Parent()) chain.push_back(e);
    Placement p{{}, 0, host.LossyScale()};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const Vec2 local = (*it)->LocalPosition(), s = (*it)->LocalScale();
      p.origin = p.Apply(local);
      p.rotation += (*it)->LocalRotation();
      p.scale = {p.scale.x * s.x, p.scale.y * s.y};
    }
    return p;
  }
};

struct PhysicsSystem::Record : PhysicsOwner {
  RigidBody* rigid = nullptr;
  Colliders* colliders = nullptr;
  TileBlocks* tiles = nullptr;
  b2Body* body = nullptr;       // its own: the RigidBody's, or a static one for colliders with no body above
  Record* host = nullptr;       // whose body carries its fixtures
  std::vector<Record*> guests;  // other records whose fixtures its body carries
  std::vector<b2Fixture*> fixtures;  // of its colliders
  std::unordered_map<uint64_t, b2Fixture*> tileFixtures;
  Placement placed;
  uint64_t placedVersion = 0;  // the entity's transform version when its fixtures were placed
  uint64_t collidersVersion = 0;
  uint64_t posedVersion = ~uint64_t(0);  // the entity's transform version when its body was last posed
  bool built = false;
  bool quiet = false;  // a still block nothing changed since the last step: nothing to sync
  bool merged = false;
  bool live = false;
  bool massDirty = false;
  bool fresh = false;  // body just created: forces added before it existed are still to be applied
  bool kinematicContacts = false;  // listed in kinematicContacts_
  int bodyType = -1;               // the b2BodyType the seam guard last saw
  Vec2 syncedPos;                  // the transform pose the body was last given or gave
  float syncedRot = 0;
  b2Vec2 prePos;  // the body's pose as the step began
  float preAngle = 0;
  int depth = 0;
};

class PhysicsSystem::LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(const PhysicsSettings& s) : settings_(s) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const PhysicsOwner* oa = OwnerOf(a);
    const PhysicsOwner* ob = OwnerOf(b);
    return oa && ob && oa != ob && settings_.Touch(oa->layer, ob->layer);
  }

 private:
  const PhysicsSettings& settings_;
};

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings)
    : settings_(settings),
      seams_(std::make_unique<SeamGuard>()),
      pairs_(std::make_unique<ContactPairs>(*seams_)),
      filter_(std::make_unique<LayerFilter>(settings_)),
      world_(std::make_unique<b2World>(ToB2(settings_.gravity))) {
  world_->SetContactListener(pairs_.get());
  world_->SetContactFilter(filter_.get());
  // A sleeping body would not notice a floor turning passable under it or a block moved onto it.
  world_->SetAllowSleeping(false);
  world_->SetContinuousPhysics(settings_.continuous);
}

PhysicsSystem::~PhysicsSystem() = default;

// ---- entities in and out ----

PhysicsSystem::Record& PhysicsSystem::Track(Entity& entity) {
  auto& slot = records_[entity.Id()];
  if (!slot) {
    slot = std::make_unique<Record>();
    slot->entity = &entity;
    slot->id = entity.Id();
    slot->layer = entity.Layer();
    order_.push_back(slot.get());
    pending_.push_back(slot.get());
  }
  return *slot;
}

PhysicsSystem::Record* PhysicsSystem::Find(EntityId id) const {
  auto it = records_.find(id);
  return it == records_.end() ? nullptr : it->second.get();
}

RigidBody& PhysicsSystem::AddBody(Entity& entity, const RigidBody::Settings& settings) {
  Record& r = Track(entity);
  if (r.rigid) return *r.rigid;
  r.rigid = &entity.AddComponent<RigidBody>(settings);
  if (settings.type != BodyType::Static && settings.interpolate && !entity.Component<Interpolation>())
    entity.AddComponent<Interpolation>(entity);
  return *r.rigid;
}

Colliders& PhysicsSystem::AddColliders(Entity& entity, std::vector<Collider> colliders) {
  Record& r = Track(entity);
  if (r.colliders)
    r.colliders->Replace(std::move(colliders));
  else
    r.colliders = &entity.AddComponent<Colliders>(std::move(colliders));
  return *r.colliders;
}

TileBlocks& PhysicsSystem::AddTiles(Entity& entity, const std::vector<std::string>& rows,
                                    std::map<char, TileKind> kinds, float cellSize) {
  Record& r = Track(entity);
  if (!r.tiles) {
    r.tiles = &entity.AddComponent<TileBlocks>(rows, std::move(kinds), cellSize);
    r.tiles->Populate(entity);
  }
  return *r.tiles;
}

void PhysicsSystem::OnActiveChanged(Entity& entity) {
  // The rest is noticed at the next step; a tile cell's entity opens or closes its cell.
  if (Entity* parent = entity.Parent())
    if (auto* tiles = parent->Component<TileBlocks>()) tiles->dirty_ = true;
}

void PhysicsSystem::OnEntityRemoved(Entity& entity) {
  if (Entity* parent = entity.Parent())
    if (auto* tiles = parent->Component<TileBlocks>()) tiles->dirty_ = true;
  auto it = records_.find(entity.Id());
  if (it == records_.end()) return;
  Record& r = *it->second;
  Unhost(r);
  pairs_->ForgetManual(&r);
  if (r.kinematicContacts) std::erase(kinematicContacts_, &r);
  if (r.body) {
    GuardBody(r.body, false);
    // The fixtures of its guests go with the body; they find a new host at the next step.
    for (Record* g : r.guests) {
      g->fixtures.clear();
      g->tileFixtures.clear();
      g->host = nullptr;
      g->built = false;
    }
    r.guests.clear();
    world_->DestroyBody(r.body);
    r.body = nullptr;
  }
  r.removedName = entity.Name();
  r.removedTag = entity.Tag();
  r.entity = nullptr;
  r.rigid = nullptr;
  r.colliders = nullptr;
  r.tiles = nullptr;
  removed_.push_back(std::move(it->second));
  records_.erase(it);
}

// ---- bringing the world in line with the entities ----

void PhysicsSystem::Sync() {
  pending_.clear();
  for (Record* r : order_) {
    if (!r->entity) continue;
    const Entity& e = *r->entity;
    r->live = e.ActiveInHierarchy() && !e.IsDestroyed();
    r->listens = !e.Behaviours().empty();
    if (!r->rigid) {
      // Most of a course is blocks that never change: judged here, while the entity is at hand, so that
      // the passes below need not visit them again.
      const uint64_t version = e.TransformVersion();
      r->quiet = r->live && r->built && r->host == r && r->body && !e.Parent() &&
                 version == r->placedVersion && version == r->posedVersion && e.Layer() == r->layer &&
                 (!r->colliders || r->colliders->Version() == r->collidersVersion) &&
                 (!r->tiles || !r->tiles->dirty_);
      continue;
    }
    if (!r->body && r->live) CreateBody(*r);
    if (r->body && r->body->IsEnabled() != r->live) {
      r->body->SetEnabled(r->live);
      GuardBody(r->body, r->live);
    }
    if (r->body && r->bodyType != int(r->body->GetType())) {
      r->bodyType = int(r->body->GetType());
      GuardBody(r->body, true);
    }
    const bool looks = r->rigid->KinematicContacts() && r->body && r->body->GetType() != b2_dynamicBody;
    if (looks != r->kinematicContacts) {
      r->kinematicContacts = looks;
      if (looks)
        kinematicContacts_.push_back(r);
      else
        std::erase(kinematicContacts_, r);
    }
  }
  for (Record* r : order_)
    if (r->entity && !r->quiet && (r->colliders || r->tiles)) SyncFixtures(*r);
  for (Record* r : order_) {
    if (r->rigid && r->massDirty) r->rigid->ApplyMass();
    if (r->rigid && r->fresh) r->rigid->ApplyPending();
    r->massDirty = r->fresh = false;
  }
  moving_.clear();
  bool nested = false;
  for (Record* r : order_) {
    if (!r->entity || r->quiet || !r->body || !r->body->IsEnabled()) continue;
    PushPose(*r);
    if (r->body->GetType() == b2_staticBody) continue;
    r->depth = Depth(*r->entity);
    nested |= r->depth > 0;
    moving_.push_back(r);
  }
  if (nested)
    std::stable_sort(moving_.begin(), moving_.end(),
                     [](Record* a, Record* b) { return a->depth < b->depth; });
}

void PhysicsSystem::SyncFixtures(Record& r) {
  const Entity& e = *r.entity;
  // The common case, a root entity that nothing changed since the last step, has nothing to do.
  if (r.live && r.built && r.host == &r && !e.Parent() && e.TransformVersion() == r.placedVersion &&
      e.Layer() == r.layer && (!r.colliders || r.colliders->Version() == r.collidersVersion) &&
      (!r.tiles || !r.tiles->dirty_))
    return;
  Record* host = nullptr;
  if (r.live) {
    host = &r;
    if (!r.rigid)
      for (Entity* above = e.Parent(); above; above = above->Parent())
        if (Record* h = Find(above->Id()); h && h->rigid) {
          host = h;
          break;
        }
  }
  if (host != r.host) Unhost(r);
  if (!host) return;
  // A child's collider speaks for the body it is on: its events go to that body's entity too.
  r.listens = !e.Behaviours().empty() || (host != &r && !host->entity->Behaviours().empty());
  if (host == &r && !r.rigid && !r.body) CreateBody(r);
  if (!r.host) {
    r.host = host;
    if (host != &r) host->guests.push_back(&r);
  }
  const Placement p = Placement::Of(*r.entity, *host->entity);
  const bool moved = !r.built || p != r.placed;
  const int layer = r.entity->Layer();
  const bool relayered = layer != r.layer;
  r.layer = layer;
  bool changed = false;
  if (r.colliders && (moved || r.colliders->Version() != r.collidersVersion)) {
    for (b2Fixture* f : r.fixtures) DestroyFixture(*host->body, f);
    r.fixtures.clear();
    BuildColliders(r, p);
    r.collidersVersion = r.colliders->Version();
    changed = true;
  }
  if (r.tiles) {
    const bool merge = settings_.MergesTiles(layer);
    if (moved || merge != r.merged || r.tiles->dirty_) {
      const bool keep = !moved && merge == r.merged;
      r.merged = merge;
      BuildTiles(r, p, keep);
      changed = true;
    }
  }
  r.placed = p;
  r.placedVersion = e.TransformVersion();
  r.built = true;
  if (changed) host->massDirty = true;
  if (relayered) {
    // Box2D drops the contacts the new layer no longer allows during the coming step (with end events)
    // and pairs up the newly allowed ones.
    for (b2Fixture* f : r.fixtures) {
      f->Refilter();
      Guard(f);
    }
    for (auto& [key, f] : r.tileFixtures) {
      f->Refilter();
      Guard(f);
    }
  }
}

namespace {

// Calls ADD with each Box2D shape that makes up C placed by P.
template <class Placement, class Add>
void ForEachShape(const Collider& c, const Placement& p, Add&& add) {
  const Vec2 centre = p.Apply(c.offset);
  const float angle = p.rotation * kRadiansPerDegree;
  const Vec2 scale{std::abs(p.scale.x), std::abs(p.scale.y)};
  switch (c.shape) {
    case ColliderShape::Box: {
      const float hx = c.size.x * scale.x / 2, hy = c.size.y * scale.y / 2;
      if (hx < kThinnest || hy < kThinnest) return;
      b2PolygonShape box;
      box.SetAsBox(hx, hy, ToB2(centre), angle);
      add(box);
      return;
    }
    case ColliderShape::Circle: {
      b2CircleShape circle;
      circle.m_p = ToB2(centre);
      circle.m_radius = c.radius * std::max(scale.x, scale.y);
      if (circle.m_radius >= kThinnest) add(circle);
      return;
    }
    case ColliderShape::Capsule: {
      const bool vertical = c.direction == CapsuleDirection::Vertical;
      const float w = c.size.x * scale.x, h = c.size.y * scale.y;
      const float radius = (vertical ? w : h) / 2;
      const float straight = (vertical ? h : w) - 2 * radius;
      if (radius < kThinnest) return;
      b2CircleShape end;
      end.m_radius = radius;
      if (straight < kThinnest) {
        end.m_p = ToB2(centre);
        add(end);
        return;
      }
      const Vec2 axis = Rotate(vertical ? Vec2{0, straight / 2} : Vec2{straight / 2, 0}, p.rotation);
      // The middle box stays a little inside the round ends' sides. Flush with them, its square corners
      // lay at the ends' widest, where the capsule is round, and a block's corner met there was taken for
      // a floor under the box: the capsule hung on it, pressed against the block's side. The ends keep
      // such a corner further off than the box reaches (their skin and slop are less than the inset).
      const float side = std::max(kThinnest, radius - b2_polygonRadius - kCapsuleInset);
      b2PolygonShape middle;
      middle.SetAsBox(vertical ? side : straight / 2, vertical ? straight / 2 : side, ToB2(centre), angle);
      add(middle);
      end.m_p = ToB2(centre + axis);
      add(end);
      end.m_p = ToB2(centre - axis);
      add(end);
      return;
    }
    case ColliderShape::Polygon: {
      std::vector<b2Vec2> corners;
      for (Vec2 q : c.points) corners.push_back(ToB2(p.Apply(q)));
      float area = 0;
      for (size_t i = 0; i < corners.size(); ++i)
        area += b2Cross(corners[i], corners[(i + 1) % corners.size()]);
      if (std::abs(area) / 2 < kThinnest * kThinnest || corners.size() < 3 ||
          corners.size() > b2_maxPolygonVertices)
        return;
      b2PolygonShape polygon;
      polygon.Set(corners.data(), int32(corners.size()));
      add(polygon);
      return;
    }
    case ColliderShape::Edge:
      for (size_t i = 0; i + 1 < c.points.size(); ++i) {
        const Vec2 a = p.Apply(c.points[i]), b = p.Apply(c.points[i + 1]);
        if ((b - a).Length() < kThinnest) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(a), ToB2(b));
        add(edge);
      }
      return;
  }
}

b2Fixture* MakeFixture(b2Body& body, PhysicsOwner& owner, const b2Shape& shape, const Collider& c) {
  b2FixtureDef def;
  def.shape = &shape;
  def.density = c.trigger ? 0.0f : 1.0f;
  def.friction = c.friction;
  def.restitution = c.bounciness;
  def.isSensor = c.trigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
  return body.CreateFixture(&def);
}

}  // namespace

void PhysicsSystem::BuildColliders(Record& r, const Placement& p) {
  b2Body& body = *r.host->body;
  for (const Collider& c : r.colliders->List())
    ForEachShape(c, p, [&](const b2Shape& s) {
      r.fixtures.push_back(MakeFixture(body, r, s, c));
      Guard(r.fixtures.back());
    });
}

void PhysicsSystem::BuildTiles(Record& r, const Placement& p, bool keepUnchanged) {
  TileBlocks& t = *r.tiles;
  b2Body& body = *r.host->body;
  const std::vector<uint8_t> solid = t.SolidCells();
  const std::vector<TileRect> rects =
      r.merged ? MergeTiles(t.Width(), t.Height(), solid) : SingleTiles(t.Width(), t.Height(), solid);
  std::unordered_map<uint64_t, b2Fixture*> next;
  for (const TileRect& rect : rects) {
    const uint64_t key = RectKey(rect);
    if (keepUnchanged) {
      if (auto it = r.tileFixtures.find(key); it != r.tileFixtures.end()) {
        next.emplace(key, it->second);
        r.tileFixtures.erase(it);
        continue;
      }
    }
    Collider box;
    box.offset = {(rect.x + (rect.width - 1) * 0.5f) * t.CellSize(),
                  (rect.y + (rect.height - 1) * 0.5f) * t.CellSize()};
    box.size = {rect.width * t.CellSize(), rect.height * t.CellSize()};
    ForEachShape(box, p, [&](const b2Shape& s) {
      b2Fixture* f = MakeFixture(body, r, s, box);
      next.emplace(key, f);
      Guard(f);
    });
  }
  for (auto& [key, f] : r.tileFixtures) DestroyFixture(body, f);
  r.tileFixtures = std::move(next);
  t.dirty_ = false;
}

void PhysicsSystem::Guard(b2Fixture* f) {
  seams_->Add(f, OwnerOf(f)->layer);
}

void PhysicsSystem::GuardBody(b2Body* body, bool keep) {
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    if (keep)
      Guard(f);
    else
      seams_->Remove(f);
}

void PhysicsSystem::DestroyFixture(b2Body& body, b2Fixture* f) {
  seams_->Remove(f);
  body.DestroyFixture(f);
}

void PhysicsSystem::DestroyFixtures(Record& r) {
  if (r.host && r.host->body) {
    for (b2Fixture* f : r.fixtures) DestroyFixture(*r.host->body, f);
    for (auto& [key, f] : r.tileFixtures) DestroyFixture(*r.host->body, f);
    if (!r.fixtures.empty() || !r.tileFixtures.empty()) r.host->massDirty = true;
  }
  r.fixtures.clear();
  r.tileFixtures.clear();
}

void PhysicsSystem::Unhost(Record& r) {
  DestroyFixtures(r);
  if (r.host && r.host != &r) std::erase(r.host->guests, &r);
  r.host = nullptr;
  r.built = false;
  if (r.body && !r.rigid) {
    GuardBody(r.body, false);
    world_->DestroyBody(r.body);
    r.body = nullptr;
  }
}

void PhysicsSystem::CreateBody(Record& r) {
  const Entity& e = *r.entity;
  b2BodyDef def;
  if (r.rigid)
    r.rigid->FillDefinition(def);
  else
    def.type = b2_staticBody;
  def.position = ToB2(e.Position());
  def.angle = e.Rotation() * kRadiansPerDegree;
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<PhysicsOwner*>(&r));
  r.body = world_->CreateBody(&def);
  r.syncedPos = e.Position();
  r.syncedRot = e.Rotation();
  if (r.rigid) {
    r.rigid->body_ = r.body;
    r.massDirty = r.fresh = true;
  }
}

void PhysicsSystem::PushPose(Record& r) {
  const Entity& e = *r.entity;
  const Vec2 position = e.Position();
  const float rotation = e.Rotation();
  if (position != r.syncedPos || rotation != r.syncedRot) {
    r.body->SetTransform(ToB2(position), rotation * kRadiansPerDegree);
    r.syncedPos = position;
    r.syncedRot = rotation;
    if (r.body->GetType() == b2_staticBody) GuardBody(r.body, true);
  }
  r.posedVersion = e.TransformVersion();
  r.prePos = r.body->GetPosition();
  r.preAngle = r.body->GetAngle();
}

namespace {

bool Touching(b2Body* a, const b2Body* b) {
  for (b2ContactEdge* edge = a->GetContactList(); edge; edge = edge->next)
    if (edge->other == b && edge->contact->IsTouching() && edge->contact->IsEnabled()) return true;
  return false;
}

}  // namespace

void PhysicsSystem::WriteBack() {
  for (Record* r : moving_) {
    Entity& e = *r->entity;
    const b2Vec2 at = r->body->GetPosition();
    const float angle = r->body->GetAngle();
    Vec2 position = FromB2(at);
    float rotation = angle / kRadiansPerDegree;
    if (e.Parent()) {
      // A parent written back before this body moved it: add the body's own motion to that, unless the
      // body rests on (touches) one of the moving bodies above it, whose contact has carried it already.
      const Vec2 carried = e.Position();
      const float carriedRot = e.Rotation();
      bool touches = false;
      for (Entity* above = e.Parent(); above && !touches; above = above->Parent())
        if (Record* a = Find(above->Id()); a && a->body && a->body != r->body)
          touches = Touching(r->body, a->body);
      if ((carried != r->syncedPos || carriedRot != r->syncedRot) && !touches) {
        position = carried + FromB2(at - r->prePos);
        rotation = carriedRot + (angle - r->preAngle) / kRadiansPerDegree;
        r->body->SetTransform(ToB2(position), rotation * kRadiansPerDegree);
      }
    }
    e.SetWorldFromSystem(position, rotation);
    r->syncedPos = e.Position();
    r->syncedRot = e.Rotation();
  }
}

void PhysicsSystem::FindKinematicContacts() {
  // Box2D pairs a kinematic or static body only with dynamic ones; the rest is an overlap test by hand.
  std::vector<ContactPairs::ManualTouch> touches;
  for (Record* r : kinematicContacts_) {
    if (!r->body || !r->body->IsEnabled()) continue;
    for (b2Fixture* mine = r->body->GetFixtureList(); mine; mine = mine->GetNext()) {
      PhysicsOwner* self = OwnerOf(mine);
      for (int32 child = 0; child < mine->GetShape()->GetChildCount(); ++child) {
        struct Overlaps : b2QueryCallback {
          b2Fixture* mine;
          int32 child;
          PhysicsOwner* self;
          const PhysicsSettings& settings;
          std::vector<ContactPairs::ManualTouch>& out;
          Overlaps(b2Fixture* m, int32 c, PhysicsOwner* s, const PhysicsSettings& st,
                   std::vector<ContactPairs::ManualTouch>& o)
              : mine(m), child(c), self(s), settings(st), out(o) {}
          bool ReportFixture(b2Fixture* other) override {
            b2Body* body = other->GetBody();
            PhysicsOwner* owner = OwnerOf(other);
            if (body == mine->GetBody() || body->GetType() == b2_dynamicBody || !owner || owner == self ||
                !settings.Touch(self->layer, owner->layer))
              return true;
            for (int32 c = 0; c < other->GetShape()->GetChildCount(); ++c)
              if (b2TestOverlap(mine->GetShape(), child, other->GetShape(), c,
                                mine->GetBody()->GetTransform(), body->GetTransform())) {
                out.push_back({self, owner, mine->IsSensor() || other->IsSensor()});
                break;
              }
            return true;
          }
        } query(mine, child, self, settings_, touches);
        world_->QueryAABB(&query, mine->GetAABB(child));
      }
    }
  }
  pairs_->SetManual(touches);
}

// ---- the step and its events ----

void PhysicsSystem::PhysicsStep(float dt) {
  Sync();
  seams_->Refresh();
  world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
  WriteBack();
  if (!kinematicContacts_.empty() || pairs_->HasManual()) FindKinematicContacts();
  Dispatch(true);
}

void PhysicsSystem::BeginFrame() {
  if (pairs_->HasChanges() || !removed_.empty()) Dispatch(false);
}

namespace {

struct Event {
  ContactPairs::Kind kind;
  bool trigger;
  PhysicsOwner* a;
  PhysicsOwner* b;
  Entity* bodyOwnerA;  // the entity whose body carries a's collider, when that is another entity
  Entity* bodyOwnerB;
  Vec2 point;
  Vec2 normal;  // from a towards b
  Vec2 velocityA, velocityB;
};

void Deliver(Entity* e, const PhysicsOwner& other, const Event& ev, bool selfIsA) {
  if (!e || e->IsDestroyed() || !e->ActiveInHierarchy() || e->Behaviours().empty()) return;
  Contact c;
  c.other = other.entity;
  if (other.entity) {
    c.otherName = other.entity->Name();
    c.otherTag = other.entity->Tag();
    c.otherLayer = other.entity->Layer();
  } else {
    c.otherName = other.removedName;
    c.otherTag = other.removedTag;
    c.otherLayer = other.layer;
  }
  if (ev.trigger || ev.kind == ContactPairs::Kind::End) {
    c.point = other.entity ? other.entity->Position() : e->Position();
  } else {
    c.point = ev.point;
    c.normal = selfIsA ? ev.normal * -1.0f : ev.normal;
  }
  c.relativeVelocity = selfIsA ? ev.velocityB - ev.velocityA : ev.velocityA - ev.velocityB;
  for (size_t i = 0; i < e->Behaviours().size(); ++i) {
    Behaviour& b = *e->Behaviours()[i];
    if (!b.Enabled()) continue;
    switch (ev.kind) {
      case ContactPairs::Kind::Begin:
        ev.trigger ? b.OnTriggerEnter(c) : b.OnCollisionEnter(c);
        break;
      case ContactPairs::Kind::Stay:
        ev.trigger ? b.OnTriggerStay(c) : b.OnCollisionStay(c);
        break;
      case ContactPairs::Kind::End:
        ev.trigger ? b.OnTriggerExit(c) : b.OnCollisionExit(c);
        break;
    }
    if (e->IsDestroyed() || !e->ActiveInHierarchy()) return;
  }
}

// The box where two fixtures' bounding boxes overlap.
b2AABB Overlap(const b2Body& a, const b2Body& b) {
  auto box = [](const b2Body& body) {
    b2AABB all;
    bool first = true;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        if (first)
          all = f->GetAABB(i);
        else
          all.Combine(f->GetAABB(i));
        first = false;
      }
    if (first) all.lowerBound = all.upperBound = body.GetPosition();
    return all;
  };
  const b2AABB x = box(a), y = box(b);
  b2AABB o;
  o.lowerBound = b2Max(x.lowerBound, y.lowerBound);
  o.upperBound = b2Min(x.upperBound, y.upperBound);
  return o;
}

}  // namespace

void PhysicsSystem::Dispatch(bool stays) {
  std::vector<ContactPairs::Change> changes;
  pairs_->Collect(stays, changes);
  auto bodyOwner = [](const PhysicsOwner* o) -> Entity* {
    const Record* r = static_cast<const Record*>(o);
    return r->entity && r->host && r->host != r ? r->host->entity : nullptr;
  };
  // Everything the events report is read before any behaviour runs and changes the world.
  std::vector<Event> events;
  events.reserve(changes.size());
  for (const auto& ch : changes) {
    Event ev{ch.kind, ch.trigger, ch.a, ch.b, bodyOwner(ch.a), bodyOwner(ch.b), {}, {}, {}, {}};
    if (ch.sample) {
      b2Fixture* fa = ch.sample->GetFixtureA();
      b2Fixture* fb = ch.sample->GetFixtureB();
      const bool swapped = OwnerOf(fa) != ch.a;
      if (swapped) std::swap(fa, fb);
      ev.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
      ev.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
      if (!ch.trigger) {
        b2WorldManifold m;
        ch.sample->GetWorldManifold(&m);
        ev.point = FromB2(m.points[0]);
        ev.normal = FromB2(swapped ? -m.normal : m.normal);
      }
    } else if (ch.kind != ContactPairs::Kind::End) {
      // Found by the overlap test: the middle of where the two overlap, pushed apart along the
      // shallower axis of that overlap.
      const Record* ra = static_cast<const Record*>(ch.a);
      const Record* rb = static_cast<const Record*>(ch.b);
      const b2Body* ba = ra->host ? ra->host->body : nullptr;
      const b2Body* bb = rb->host ? rb->host->body : nullptr;
      if (ba && bb) {
        ev.velocityA = FromB2(ba->GetLinearVelocity());
        ev.velocityB = FromB2(bb->GetLinearVelocity());
        const b2AABB o = Overlap(*ba, *bb);
        ev.point = FromB2(o.GetCenter());
        const b2Vec2 d = bb->GetPosition() - ba->GetPosition();
        const b2Vec2 size = o.upperBound - o.lowerBound;
        ev.normal = size.x < size.y ? Vec2{d.x < 0 ? -1.0f : 1.0f, 0} : Vec2{0, d.y < 0 ? -1.0f : 1.0f};
      }
    }
    events.push_back(ev);
  }
  for (const Event& ev : events) {
    Deliver(ev.a->entity, *ev.b, ev, true);
    Deliver(ev.bodyOwnerA, *ev.b, ev, true);
    Deliver(ev.b->entity, *ev.a, ev, false);
    Deliver(ev.bodyOwnerB, *ev.a, ev, false);
  }
  if (removed_.empty()) return;
  auto gone = [](Record* r) { return r->entity == nullptr; };
  std::erase_if(order_, gone);
  std::erase_if(pending_, gone);
  std::erase_if(moving_, gone);
  removed_.clear();
}

// ---- queries ----

std::optional<LineHit> PhysicsSystem::LineCast(Vec2 from, Vec2 to, uint32_t layerMask) {
  if (!pending_.empty()) Sync();
  auto counts = [layerMask](b2Fixture* f) {
    const PhysicsOwner* o = OwnerOf(f);
    return !f->IsSensor() && o && o->entity && ((layerMask >> (o->layer & 31)) & 1u);
  };

  struct Inside : b2QueryCallback {
    b2Vec2 point;
    decltype(counts)& test;
    b2Fixture* hit = nullptr;
    Inside(b2Vec2 p, decltype(counts)& t) : point(p), test(t) {}
    bool ReportFixture(b2Fixture* f) override {
      if (test(f) && f->TestPoint(point)) hit = f;
      return hit == nullptr;
    }
  } inside(ToB2(from), counts);
  b2AABB around;
  around.lowerBound = ToB2(from) - b2Vec2(kThinnest, kThinnest);
  around.upperBound = ToB2(from) + b2Vec2(kThinnest, kThinnest);
  world_->QueryAABB(&inside, around);
  const Vec2 line = to - from;
  const float length = line.Length();
  if (inside.hit) {
    LineHit hit{OwnerOf(inside.hit)->entity, from, {}, 0};
    if (length > 0) hit.normal = line * (-1.0f / length);
    return hit;
  }
  if (length <= 0) return std::nullopt;

  struct Nearest : b2RayCastCallback {
    decltype(counts)& test;
    b2Fixture* hit = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    explicit Nearest(decltype(counts)& t) : test(t) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
      if (!test(f)) return -1;
      hit = f;
      point = p;
      normal = n;
      fraction = fr;
      return fr;
    }
  } nearest(counts);
  world_->RayCast(&nearest, ToB2(from), ToB2(to));
  if (!nearest.hit) return std::nullopt;
  return LineHit{OwnerOf(nearest.hit)->entity, FromB2(nearest.point), FromB2(nearest.normal),
                 nearest.fraction};
}

Entity* PhysicsSystem::OverlapPoint(Vec2 point, uint32_t layerMask) {
  if (!pending_.empty()) Sync();
  struct Covering : b2QueryCallback {
    b2Vec2 point;
    uint32_t mask;
    Entity* best = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      const PhysicsOwner* o = OwnerOf(f);
      if (!o || !o->entity || !((mask >> (o->layer & 31)) & 1u) || !f->TestPoint(point)) return true;
      if (!best || o->entity->Id() > best->Id()) best = o->entity;
      return true;
    }
  } covering;
  covering.point = ToB2(point);
  covering.mask = layerMask;
  b2AABB around;
  around.lowerBound = covering.point - b2Vec2(kThinnest, kThinnest);
  around.upperBound = covering.point + b2Vec2(kThinnest, kThinnest);
  world_->QueryAABB(&covering, around);
  return covering.best;
}

}  // namespace mox
