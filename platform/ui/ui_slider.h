#pragma once
// A slider over a range (min..max, whole numbers if asked): pressing and dragging sets the value from the
// pointer, left to right (bottom to top when vertical); releasing calls onRelease; every change calls
// onChange with the value. With the focus, Step moves it by a tenth of the range (or 1 for whole numbers).
// The entity's image is the track; the filled part and the handle are drawn in their colours. Data key
// "slider".
#include "platform/base/colour.h"
#include "platform/ui/ui_call.h"
#include "platform/ui/ui_selectable.h"

namespace mox {

class UiSlider : public UiSelectable {
 public:
  using UiSelectable::UiSelectable;

  float min = 0;
  float max = 1;
  bool wholeNumbers = false;
  bool vertical = false;
  Colour fillColour{0.55f, 0.75f, 0.95f, 1};
  Colour handleColour{1, 1, 1, 1};
  UiCalls onChange;
  UiCalls onRelease;

  float Value() const { return value_; }
  // Clamped to the range (and rounded for whole numbers); calls onChange when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 along the range.
  float NormalizedValue() const { return max > min ? (value_ - min) / (max - min) : 0; }

  void PointerDown(Vec2 point, const ScreenRect& rect) override;
  void PointerDrag(Vec2 point, const ScreenRect& rect) override;
  void PointerUp(Vec2 point, const ScreenRect& rect, bool over) override;
  bool Step(int dx, int dy) override;
  void Draw(UiPainter& painter, const ScreenRect& rect, float canvasScale) override;

 private:
  float Clamp(float v) const;
  void SetFromPoint(Vec2 point, const ScreenRect& rect);
  float value_ = 0;
};

}  // namespace mox
