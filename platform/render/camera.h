#pragma once
// An orthographic camera on an entity (data key "camera"). The entity tagged "MainCamera" is the main one.
// The view is centred on the entity's world position.
#include "platform/base/vec2.h"
#include "platform/engine/component.h"

namespace mox {

struct Camera : Component {
  float orthographicSize = 7.9f;  // half the view height, world units
  float aspect = 16.0f / 9.0f;    // view width / height
  int depth = 0;                  // cameras draw in increasing depth

  Vec2 ViewSize() const { return {2 * orthographicSize * aspect, 2 * orthographicSize}; }
};

}  // namespace mox
