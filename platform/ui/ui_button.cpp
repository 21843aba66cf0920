#include "platform/ui/ui_button.h"

#include "platform/engine/entity.h"

namespace mox {

void UiButton::PointerDown(Vec2 point, const ScreenRect& rect) {
  UiSelectable::PointerDown(point, rect);
  InvokeUiCalls(onPress, GetEntity(), MethodArg());
}

void UiButton::PointerUp(Vec2 point, const ScreenRect& rect, bool over) {
  UiSelectable::PointerUp(point, rect, over);
  const EntityRef self = GetEntity().Ref();
  InvokeUiCalls(onRelease, GetEntity(), MethodArg());
  if (over && self && interactable) InvokeUiCalls(onClick, GetEntity(), MethodArg());
}

void UiButton::PointerExit() {
  InvokeUiCalls(onExit, GetEntity(), MethodArg());
}

void UiButton::Submit() {
  InvokeUiCalls(onClick, GetEntity(), MethodArg());
}

}  // namespace mox
