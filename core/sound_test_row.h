#pragma once
// One row of the sound test: its button's Play asks the screen to play `clip`.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class SoundTestRow : public mox::Behaviour {
 public:
  std::string clip;
  mox::EntityRef screen;  // the entity with the SoundTestScript

  void Play();
};
