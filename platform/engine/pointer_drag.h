#pragma once
// What a behaviour learns about a pointer dragging its entity: an interface rectangle or a collider that
// the pointer pressed and then moved. Screen points (pixels from the bottom-left corner, y up). Valid only
// during the call that receives it.
#include "platform/base/vec2.h"

namespace mox {

struct PointerDrag {
  int pointer = -1;    // -1 the mouse, else a touch's finger id
  Vec2 position;       // where the pointer is now
  Vec2 delta;          // moved since the last event of this drag (since the press, for the begin)
  Vec2 pressPosition;  // where the press that started the drag was
};

}  // namespace mox
