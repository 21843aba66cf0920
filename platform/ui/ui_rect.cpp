#include "platform/ui/ui_rect.h"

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
  const Vec2 size{(aMax.x - aMin.x + size_.x * s) * std::abs(scale.x),
                  (aMax.y - aMin.y + size_.y * s) * std::abs(scale.y)};
  const Vec2 at{aMin.x + (aMax.x - aMin.x) * pivot.x + position.x * s,
                aMin.y + (aMax.y - aMin.y) * pivot.y + position.y * s};
  return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

}  // namespace mox
