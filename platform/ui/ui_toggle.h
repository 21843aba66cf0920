#pragma once
// An on/off switch: a click or Submit flips it and calls onChange with the new value. Its `graphic` (a child
// entity by name) is shown while it is on; without one, a check mark is drawn in checkColour. Data key
// "toggle".
#include <string>

#include "platform/base/colour.h"
#include "platform/ui/ui_call.h"
#include "platform/ui/ui_selectable.h"

namespace mox {

class UiToggle : public UiSelectable {
 public:
  using UiSelectable::UiSelectable;

  UiCalls onChange;
  std::string graphic;
  Colour checkColour{0.1f, 0.1f, 0.15f, 1};

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);  // calls onChange when the value changes
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  void PointerUp(Vec2 point, const ScreenRect& rect, bool over) override;
  void Submit() override;
  void Draw(UiPainter& painter, const ScreenRect& rect, float canvasScale) override;

 private:
  bool isOn_ = false;
};

}  // namespace mox
