#pragma once
// What a behaviour learns about the other side of a solid contact or a trigger overlap. Valid only during
// the call that receives it; keep an EntityRef to hold on to the other entity.
#include "platform/vec2.h"

namespace mox {

class Entity;

struct Contact {
  Entity* other = nullptr;
  Vec2 point;            // world point of the first contact point (trigger overlaps: the other's position)
  Vec2 normal;           // pointing from the other entity towards this one
  Vec2 relativeVelocity; // units per second
};

}  // namespace mox
