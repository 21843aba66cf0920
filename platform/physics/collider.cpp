#include "platform/physics/collider.h"

#include <algorithm>

namespace mox {

void Collider::LocalBounds(Vec2& min, Vec2& max) const {
  switch (shape) {
    case ColliderShape::Box:
    case ColliderShape::Capsule:
      min = offset - size * 0.5f;
      max = offset + size * 0.5f;
      return;
    case ColliderShape::Circle:
      min = offset - Vec2{radius, radius};
      max = offset + Vec2{radius, radius};
      return;
    case ColliderShape::Polygon:
    case ColliderShape::Edge:
      min = max = points.empty() ? Vec2{} : points.front();
      for (Vec2 p : points) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
      }
      return;
  }
}

}  // namespace mox
