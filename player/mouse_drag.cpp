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
  const mox::Touch* held = nullptr;
  for (const mox::Touch& t : input->Touches()) {
    if (dragging_ && t.fingerId == finger_) held = &t;
    if (!dragging_ && t.phase == mox::TouchPhase::Began && Under(view->ScreenToWorldPoint(t.position))) {
      dragging_ = true;
      finger_ = t.fingerId;
      held = &t;
    }
  }
  if (!held || held->phase == mox::TouchPhase::Ended || held->phase == mox::TouchPhase::Canceled) {
    dragging_ = false;
    return;
  }
  auto& e = GetEntity();
  mox::Vec2 screen = view->WorldToScreenPoint(e.Position());
  screen.y = held->position.y;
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
