#include "player/mouse_drag.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera_view.h"
#include "platform/render/visibility_bounds.h"

void MouseDrag::Update() {
  auto* input = GetEngine().System<mox::Input>();
  auto view = mox::CameraView::Main(GetEngine());
  if (!input || !view) return;
  // Pointer events rather than touches: the mouse must drag the handle on PC as a finger does on a phone.
  bool moved = false;
  mox::Vec2 heldAt;
  for (const mox::PointerEvent& ev : input->PointerEvents()) {
    if (!dragging_) {
      if (ev.action == mox::PointerAction::Down && Under(view->ScreenToWorldPoint(ev.position))) {
        dragging_ = true;
        pointer_ = ev.pointer;
        heldAt = ev.position;
        moved = true;
      }
      continue;
    }
    if (ev.pointer != pointer_) continue;
    if (ev.action == mox::PointerAction::Up) {
      dragging_ = false;
    } else {
      heldAt = ev.position;
      moved = true;
    }
  }
  if (!dragging_ || !moved) return;
  auto& e = GetEntity();
  mox::Vec2 screen = view->WorldToScreenPoint(e.Position());
  screen.y = heldAt.y;
  const mox::Vec2 world = view->ScreenToWorldPoint(screen);
  e.SetPosition({e.Position().x, world.y});
}

bool MouseDrag::Under(mox::Vec2 world) const {
  const auto& e = GetEntity();
  const auto* bounds = e.Component<mox::VisibilityBounds>();
  if (!bounds) return false;
  const mox::Vec2 scale = e.LossyScale();
  const mox::Vec2 centre = e.TransformPoint(bounds->offset);
  const float halfW = bounds->size.x * std::abs(scale.x) / 2;
  const float halfH = bounds->size.y * std::abs(scale.y) / 2;
  return std::abs(world.x - centre.x) <= halfW && std::abs(world.y - centre.y) <= halfH;
}
