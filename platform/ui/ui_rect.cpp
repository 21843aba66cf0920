#include "platform/ui/ui_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/entity.h"
#include "platform/ui/ui_system.h"

namespace mox {

UiRect::UiRect(UiSystem& system, Entity& entity) : system_(system), entity_(entity) {
  system_.Add(*this);
}

UiRect::~UiRect() {
  system_.Remove(*this);
}

ScreenRect UiRect::Screen() const {
  ScreenRect parent = system_.CanvasRect();
  for (Entity* p = entity_.Parent(); p; p = p->Parent())
    if (const UiRect* r = p->Component<UiRect>()) {
      parent = r->Screen();
      break;
    }
  const float s = system_.CanvasScale();
  const Vec2 aMin{parent.x + parent.w * anchorMin.x, parent.y + parent.h * anchorMin.y};
  const Vec2 aMax{parent.x + parent.w * anchorMax.x, parent.y + parent.h * anchorMax.y};
  const Vec2 scale = entity_.LocalScale();
  Vec2 size{aMax.x - aMin.x + size_.x * s, aMax.y - aMin.y + size_.y * s};
  const Vec2 area = aMax - aMin;
  if (fit == RectFit::Envelope && area.x > 0 && area.y > 0 && size_.x > 0 && size_.y > 0)
    size = size_ * (s * std::max(area.x / (size_.x * s), area.y / (size_.y * s)));
  size = {size.x * std::abs(scale.x), size.y * std::abs(scale.y)};
  const Vec2 at{aMin.x + (aMax.x - aMin.x) * pivot.x + position.x * s,
                aMin.y + (aMax.y - aMin.y) * pivot.y + position.y * s};
  return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

}  // namespace mox
