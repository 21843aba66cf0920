#pragma once
// What a Box2D fixture was built for: the colliders or the tile block of one entity. The PhysicsSystem
// owns these and keeps a removed entity's one until the end events that its removal caused have been
// delivered.
#include <string>

#include "platform/engine/entity_ref.h"

namespace mox {

struct PhysicsOwner {
  Entity* entity = nullptr;  // null once the entity has been removed
  EntityId id = 0;
  int layer = 0;            // the layer its fixtures are filtered with
  bool listens = false;     // its entity has behaviours, so its events are worth raising
  std::string removedName;  // the entity's name and tag when it was removed
  std::string removedTag;
};

}  // namespace mox
