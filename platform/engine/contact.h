#pragma once
// What a behaviour learns about the other side of a solid contact or a trigger overlap. Valid only during
// the call that receives it; keep an EntityRef to hold on to the other entity.
#include <string>
#include <string_view>

#include "platform/base/vec2.h"

namespace mox {

class Entity;

struct Contact {
  // Null only in the end event raised because the other entity was removed (destroyed at the end of a
  // frame, or by a scene load); the name, tag and layer below are always set, so test those.
  Entity* other = nullptr;
  std::string otherName;
  std::string otherTag;
  int otherLayer = 0;
  Vec2 point;             // world point of the first contact point (trigger overlaps: the other's position)
  Vec2 normal;            // pointing from the other entity towards this one; zero in trigger and end events
  Vec2 relativeVelocity;  // the other's velocity minus this one's, units per second

  bool CompareTag(std::string_view tag) const { return otherTag == tag; }
};

}  // namespace mox
