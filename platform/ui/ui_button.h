#pragma once
// A button: a click (press and release on it, or Submit) calls onClick; onPress, onRelease and onExit
// follow the press, its release wherever it happens, and the pointer leaving the button while it is held.
// Data key "button".
#include "platform/ui/ui_call.h"
#include "platform/ui/ui_selectable.h"

namespace mox {

class UiButton : public UiSelectable {
 public:
  using UiSelectable::UiSelectable;

  UiCalls onClick;
  UiCalls onPress;
  UiCalls onRelease;
  UiCalls onExit;

  void PointerDown(Vec2 point, const ScreenRect& rect) override;
  void PointerUp(Vec2 point, const ScreenRect& rect, bool over) override;
  void PointerExit() override;
  void Submit() override;
};

}  // namespace mox
