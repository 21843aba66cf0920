#pragma once
// Base of the interface controls that the pointer, the keyboard and a game pad operate (button, toggle,
// slider, input field). The interface system delivers the events: a press on the control, drags and the
// release of that press (OVER: the pointer is still on the control), the pointer leaving it while pressed,
// Submit (Enter, or the pad's A) and Step (an arrow or the pad's direction while it has the focus; true if
// the control used it). A control that is not interactable gets nothing and blocks the pointer; one that is
// not navigable is skipped by the focus. Main thread.
#include "platform/base/vec2.h"
#include "platform/engine/component.h"
#include "platform/render/camera_view.h"

namespace mox {

class Entity;
class UiPainter;

class UiSelectable : public Component {
 public:
  explicit UiSelectable(Entity& entity) : entity_(entity) {}
  Entity& GetEntity() const { return entity_; }

  bool interactable = true;
  bool navigable = true;
  // Held down by a pointer now (drawn darker).
  bool Pressed() const { return pressed_; }

  virtual void PointerDown(Vec2 point, const ScreenRect& rect);
  virtual void PointerDrag(Vec2 /*point*/, const ScreenRect& /*rect*/) {}
  virtual void PointerUp(Vec2 point, const ScreenRect& rect, bool over);
  virtual void PointerExit() {}
  virtual void Submit() {}
  virtual bool Step(int /*dx*/, int /*dy*/) { return false; }
  // Drawn over the entity's image and under its text.
  virtual void Draw(UiPainter& /*painter*/, const ScreenRect& /*rect*/, float /*canvasScale*/) {}

 protected:
  bool pressed_ = false;

 private:
  Entity& entity_;
};

}  // namespace mox
