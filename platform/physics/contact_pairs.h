#pragma once
// Box2D's contact callbacks folded into touching pairs of entities. Box2D reports every fixture pair
// while its world is locked; this only counts them, per entity pair and kind (solid or trigger), so that
// the PhysicsSystem can raise begin, continue and end once per entity pair after the step, when
// behaviours may change the world. A pair whose fixtures are rebuilt within one step (a flipped collider,
// a re-merged tile block) keeps touching and raises no end and begin. Overlaps that Box2D never pairs
// (between static and kinematic bodies) are handed in after each step (SetManual) and counted the same
// way. Before Box2D solves a contact, the seam guard may switch it off. Main thread only.
#include <box2d/b2_world_callbacks.h>

#include <compare>
#include <map>
#include <vector>

#include "platform/physics/physics_owner.h"

class b2Contact;

namespace mox {

class SeamGuard;

class ContactPairs : public b2ContactListener {
 public:
  enum class Kind { Begin, Stay, End };
  struct Change {
    Kind kind;
    bool trigger;
    PhysicsOwner* a;  // a->id < b->id
    PhysicsOwner* b;
    b2Contact* sample;  // one touching fixture contact; null for End and for pairs found by hand
  };
  struct ManualTouch {
    PhysicsOwner* a;
    PhysicsOwner* b;
    bool trigger;
  };

  explicit ContactPairs(const SeamGuard& seams) : seams_(seams) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  // The overlaps found by hand in this step; those of the last step that are missing have ended.
  void SetManual(const std::vector<ManualTouch>& touches);
  // OWNER is going: its overlaps found by hand end.
  void ForgetManual(const PhysicsOwner* owner);

  // Appends the pairs that began or ended since the last call, in the order they first changed, then,
  // when STAYS is set, every pair that touched already and still does; only pairs with a side that
  // listens. Forgets pairs that ended.
  void Collect(bool stays, std::vector<Change>& out);
  bool HasChanges() const { return !changed_.empty(); }
  bool HasManual() const { return !manual_.empty(); }

 private:
  struct Key {
    EntityId a, b;
    bool trigger;
    auto operator<=>(const Key&) const = default;
  };
  struct Pair {
    PhysicsOwner* a;
    PhysicsOwner* b;
    std::vector<b2Contact*> touching;
    bool manual = false;  // overlapping by the hand-made test
    size_t before = 0;    // touching fixture contacts (and the hand-made overlap) at the last Collect
    bool changed = false;
    size_t Count() const { return touching.size() + (manual ? 1 : 0); }
  };
  Pair* Find(b2Contact* contact, bool create, Key& key);
  void Changed(Pair& p, const Key& key);

  const SeamGuard& seams_;
  std::map<Key, Pair> pairs_;
  std::vector<Key> changed_;
  std::vector<Key> manual_;
};

}  // namespace mox
