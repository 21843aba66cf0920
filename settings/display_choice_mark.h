#pragma once
// Marks a choice of the display panel while it is what the screen shows: its `mark` entity is shown then
// and hidden otherwise. A resolution choice gives `width` and `height` (both -1: the computer's own screen);
// a frame-rate choice gives `frameRate` (0: no limit). Checked every frame, so the marks follow every
// change, also one the display made by falling back to a size it can show.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class DisplayChoiceMark : public mox::Behaviour {
 public:
  static constexpr int kNone = -2;

  int width = kNone;
  int height = kNone;
  int frameRate = kNone;
  mox::EntityRef mark;

  void Update() override;
};
