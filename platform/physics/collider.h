#pragma once
// One collision shape of an entity, in the entity's local space: the entity's scale (also a negative one,
// which mirrors the offset), rotation and position place it in the world.
#include <vector>

#include "platform/base/vec2.h"

namespace mox {

enum class ColliderShape { Box, Circle, Capsule, Polygon, Edge };
enum class CapsuleDirection { Vertical, Horizontal };

struct Collider {
  ColliderShape shape = ColliderShape::Box;
  Vec2 offset;                                              // centre of box, circle and capsule
  Vec2 size{1, 1};                                          // box and capsule: full width and height
  float radius = 0.5f;                                      // circle
  CapsuleDirection direction = CapsuleDirection::Vertical;  // capsule: the axis of its round ends
  std::vector<Vec2> points;  // polygon: 3 to 8 corners of a convex outline; edge: a polyline of 2 or more
  bool trigger = false;      // an overlap zone: reports overlaps, never pushes
  float friction = 0.4f;
  float bounciness = 0;

  // The smallest local box holding the shape (before the entity's scale): min and max corner.
  void LocalBounds(Vec2& min, Vec2& max) const;
};

}  // namespace mox
