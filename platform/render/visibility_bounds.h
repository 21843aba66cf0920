#pragma once
// The drawn extent of an entity, which the visibility pass tests against every camera's view each frame.
// Either side may add it: the drawing system keeps one on each entity it draws, the data key "bounds"
// sets one by hand. An entity without it is tested by its colliders or its tile block instead. Main
// thread only.
#include "platform/base/vec2.h"
#include "platform/engine/component.h"

namespace mox {

struct VisibilityBounds : Component {
  VisibilityBounds() = default;
  VisibilityBounds(Vec2 s, Vec2 o) : size(s), offset(o) {}
  // Both in the entity's local space, before its scale: the transform scales, rotates and places them.
  Vec2 size{1, 1};  // full width and height
  Vec2 offset;      // centre relative to the entity's position
};

}  // namespace mox
