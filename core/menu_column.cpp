#include "core/menu_column.h"

#include "platform/engine/entity.h"
#include "platform/ui/ui_rect.h"

void MenuColumn::Awake() {
  float along = 0;
  bool first = true;
  for (mox::Entity* child : GetEntity().Children()) {
    auto* rect = child->Component<mox::UiRect>();
    // A child without a rectangle takes no room and adds no gap.
    if (!rect) continue;
    if (!first) along += spacing;
    first = false;
    const mox::Vec2 size = rect->Size();
    if (horizontal) {
      rect->anchorMin = rect->anchorMax = {0, 0.5f};
      rect->pivot = {0, 0.5f};
      rect->position = {along, 0};
      along += size.x;
    } else {
      rect->anchorMin = rect->anchorMax = {0.5f, 1};
      rect->pivot = {0.5f, 1};
      // Interface y grows upwards, so going down is negative. Two children 40 high with spacing 16
      // land at 0 and -56, and the column becomes 96 high.
      rect->position = {0, -along};
      along += size.y;
    }
  }
  if (auto* own = GetEntity().Component<mox::UiRect>()) {
    const mox::Vec2 size = own->Size();
    own->SetSize(horizontal ? mox::Vec2{along, size.y} : mox::Vec2{size.x, along});
  }
}
