#include "platform/ui/ui_toggle.h"

#include <algorithm>

#include "platform/engine/entity.h"
#include "platform/ui/ui_painter.h"

namespace mox {

void UiToggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  InvokeUiCalls(onChange, GetEntity(), MethodArg(on));
}

void UiToggle::PointerUp(Vec2 point, const ScreenRect& rect, bool over) {
  UiSelectable::PointerUp(point, rect, over);
  if (over) SetIsOn(!isOn_);
}

void UiToggle::Submit() {
  SetIsOn(!isOn_);
}

void UiToggle::Draw(UiPainter& painter, const ScreenRect& rect, float) {
  if (!isOn_ || !graphic.empty()) return;
  const float inset = std::min(rect.w, rect.h) * 0.25f;
  painter.Fill({rect.x + inset, rect.y + inset, rect.w - 2 * inset, rect.h - 2 * inset}, checkColour);
}

}  // namespace mox
