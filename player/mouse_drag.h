#pragma once
// A vertical drag handle: while the pointer (the mouse or a finger) that pressed on the entity's drawn
// extent is held, the entity follows it up and down in the main camera's view; its x stays.
#include "platform/engine/behaviour.h"

class MouseDrag : public mox::Behaviour {
 public:
  void Update() override;

 private:
  bool Under(mox::Vec2 world) const;

  bool dragging_ = false;
  int pointer_ = 0;  // -1 the mouse, else a finger
};
