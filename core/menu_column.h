#pragma once
// Lays out the interface rectangles of its children one after another, from its own top edge downwards
// (or from its left edge rightwards when `horizontal`), `spacing` interface units apart, centred across, and
// takes the length they need; so a scene lists its menu's buttons and gives none of them a position. Done
// when the entity wakes, before its first frame is drawn.
#include "platform/engine/behaviour.h"

class MenuColumn : public mox::Behaviour {
 public:
  float spacing = 16;
  bool horizontal = false;

  void Awake() override;
};
