#pragma once
// A panel that its animation controller slides onto the screen and away again: the controller's states
// call SlideIn and SlideOut. The panel's place in the scene is where it shows; while away it waits
// `distance` interface units below, off every screen, with its `content` switched off so that none of its
// controls can take the focus. The panel stays active so that its controller keeps running.
#include "platform/base/vec2.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class PanelSlide : public mox::Behaviour {
 public:
  mox::EntityRef content;
  float distance = 1200;  // interface units
  float seconds = 0.25f;

  void Awake() override;

  void SlideIn();
  void SlideOut();

 private:
  mox::Task Slide(float toY, bool keepContent);

  mox::Vec2 shown_;
};
