#pragma once
// A cut-in banner across the screen (act complete, next act): its interface rectangle slides in from the
// right over `slide` seconds (from `away` units aside: far enough to start off any screen), stays, slides out
// to the left and is removed `seconds` after it came.
#include "platform/base/vec2.h"
#include "platform/engine/behaviour.h"

class CutInScript : public mox::Behaviour {
 public:
  float seconds = 3;
  float slide = 0.3f;
  float away = 2000;

  void Awake() override;
  void Update() override;

 private:
  mox::Vec2 home_;
  float elapsed_ = 0;
};
