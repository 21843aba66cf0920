#include "platform/ui/ui_selectable.h"

namespace mox {

void UiSelectable::PointerDown(Vec2, const ScreenRect&) {
  pressed_ = true;
}

void UiSelectable::PointerUp(Vec2, const ScreenRect&, bool) {
  pressed_ = false;
}

}  // namespace mox
