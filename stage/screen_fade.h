#pragma once
// A fade to the colour of its entity's interface image: the image's alpha rises from 0 to its own over
// `seconds` (unscaled, so a frozen game still fades). A door spawns one as it opens; the next scene's load
// removes it.
#include "platform/engine/behaviour.h"

class ScreenFade : public mox::Behaviour {
 public:
  float seconds = 0.25f;

  void Awake() override;
  void Update() override;

 private:
  float target_ = 1;
  float elapsed_ = 0;
};
