#pragma once
// Box2D's contact callbacks folded into touching pairs of entities. Box2D reports every fixture pair
// while its world is locked; this only counts them, per entity pair and kind (solid or trigger), so that
// the PhysicsSystem can raise begin, continue and end once per entity pair after the step, when
// behaviours may change the world. A pair whose fixtures are rebuilt within one step (a flipped collider,
// a re-merged tile block) keeps touching and raises no end and begin. Main thread only.
#include <box2d/b2_world_callbacks.h>

#include <compare>
#include <map>
#include <vector>

#include "platform/physics/physics_owner.h"

class b2Contact;

namespace mox {

class ContactPairs : public b2ContactListener {
 public:
  enum class Kind { Begin, Stay, End };
  struct Change {
    Kind kind;
    bool trigger;
    PhysicsOwner* a;  // a->id < b->id
    PhysicsOwner* b;
    b2Contact* sample;  // one touching fixture contact; null for End
  };

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Appends the pairs that began or ended since the last call, in the order they first changed, then,
  // when STAYS is set, every pair that touched already and still does; only pairs with a side that
  // listens. Forgets pairs that ended.
  void Collect(bool stays, std::vector<Change>& out);
  bool HasChanges() const { return !changed_.empty(); }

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
    size_t before = 0;  // touching fixture contacts at the last Collect
    bool changed = false;
  };
  Pair* Find(b2Contact* contact, bool create, Key& key);

  std::map<Key, Pair> pairs_;
  std::vector<Key> changed_;
};

}  // namespace mox
