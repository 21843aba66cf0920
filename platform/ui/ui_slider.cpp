#include "platform/ui/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/entity.h"
#include "platform/ui/ui_painter.h"

namespace mox {

float UiSlider::Clamp(float v) const {
  const float lo = std::min(min, max), hi = std::max(min, max);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void UiSlider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
}

void UiSlider::SetValue(float v) {
  const float before = value_;
  value_ = Clamp(v);
  if (value_ != before) InvokeUiCalls(onChange, GetEntity(), MethodArg(value_));
}

void UiSlider::SetFromPoint(Vec2 p, const ScreenRect& r) {
  const float t = vertical ? (r.h > 0 ? (p.y - r.y) / r.h : 0) : (r.w > 0 ? (p.x - r.x) / r.w : 0);
  SetValue(min + std::clamp(t, 0.0f, 1.0f) * (max - min));
}

void UiSlider::PointerDown(Vec2 point, const ScreenRect& rect) {
  UiSelectable::PointerDown(point, rect);
  SetFromPoint(point, rect);
}

void UiSlider::PointerDrag(Vec2 point, const ScreenRect& rect) {
  SetFromPoint(point, rect);
}

void UiSlider::PointerUp(Vec2 point, const ScreenRect& rect, bool over) {
  UiSelectable::PointerUp(point, rect, over);
  InvokeUiCalls(onRelease, GetEntity(), MethodArg(value_));
}

bool UiSlider::Step(int dx, int dy) {
  const int along = vertical ? dy : dx;
  if (along == 0) return false;
  SetValue(value_ + float(along) * (wholeNumbers ? 1.0f : (max - min) / 10));
  return true;
}

void UiSlider::Draw(UiPainter& painter, const ScreenRect& r, float) {
  const float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
  if (vertical) {
    painter.Fill({r.x, r.y, r.w, r.h * t}, fillColour);
    const float hh = std::max(4.0f, r.w * 0.5f);
    painter.Fill({r.x - r.w * 0.15f, r.y + r.h * t - hh / 2, r.w * 1.3f, hh}, handleColour);
  } else {
    painter.Fill({r.x, r.y, r.w * t, r.h}, fillColour);
    const float hw = std::max(4.0f, r.h * 0.5f);
    painter.Fill({r.x + r.w * t - hw / 2, r.y - r.h * 0.15f, hw, r.h * 1.3f}, handleColour);
  }
}

}  // namespace mox
