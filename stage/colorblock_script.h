#pragma once
// A red or blue block that takes turns being solid and a faint ghost the character passes through. Red
// starts as a ghost and blue solid, so a red and a blue block of the same period are always opposite; the
// warning sound marks each turn to ghost.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class ColorblockScript : public mox::Behaviour {
 public:
  float changetime = 10;  // seconds per phase
  bool Red = true;
  bool sound = false;
  mox::SoundRef sign;

  void Start() override;

 private:
  mox::Task Phases();
  void Ghost();
  void Solid();
};
